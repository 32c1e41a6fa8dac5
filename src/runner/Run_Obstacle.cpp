/*
 * Turns a member's touch into its removal from the squad, with a sound and a particle effect at
 * the touched spot.
 */
#include "runner/Run_Obstacle.h"

#include "framework/SoundControl.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "runner/Run_Ally.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"

void Run_Obstacle::on_trigger_enter(zg::Collider& other) {
    if (!other.game_object().compare_tag(Run_Ally::kTagMember)) return;
    Run_Control* squad = Run_Control::Instance;
    if (!squad || squad->immortal || isCollision) return;
    Run_Ally* member = other.game_object().get_component<Run_Ally>();
    if (!member) return;
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->runAllyDie, 1.0f);
    // Takes the point of the member's collider nearest the obstacle's origin as the place of the
    // hit.
    if (Run_LevelController* lc = Run_LevelController::Instance)
        lc->PlayParticle(other.closest_point(transform().position()));
    // Removal comes last because the effect still reads the member's collider.
    squad->RemoveAlly(*member, true);
}
