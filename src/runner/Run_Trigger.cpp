/*
 * Runs the actions again on every matching entry, since no past entry is remembered.
 */
#include "runner/Run_Trigger.h"

#include "platform/game_object.h"
#include "platform/physics/collider.h"

void Run_Trigger::on_trigger_enter(zg::Collider& other) {
    if (other.game_object().compare_tag(tagCompare) && !onTrigger.empty()) run_actions(onTrigger);
}
