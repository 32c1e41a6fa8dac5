/*
 * Tags the box's game object as soon as it awakes.
 */
#include "ui/BoxRW.h"

#include "platform/game_object.h"

void BoxRW::awake() { game_object().set_tag(kTag); }
