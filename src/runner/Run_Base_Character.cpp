/*
 * Looks up the character's Run_AnimControl in its hierarchy when it awakes.
 */
#include "runner/Run_Base_Character.h"

#include "platform/game_object.h"
#include "runner/Run_AnimControl.h"

void Run_Base_Character::awake() { animControl = game_object().get_component_in_children<Run_AnimControl>(true); }
