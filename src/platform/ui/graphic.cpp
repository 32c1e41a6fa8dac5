/*
 * Drops the object's cached UI parts when a graphic awakes.
 */
#include "platform/ui/graphic.h"

#include "platform/engine.h"
#include "platform/ui/event_system.h"

namespace zg {

void Graphic::awake() { engine().ui().object_cache().invalidate(game_object()); }

}  // namespace zg
