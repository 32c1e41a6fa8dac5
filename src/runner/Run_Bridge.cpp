/*
 * Switches the bridge between its up and down states and handles a squad's fall. Lowering it also
 * turns triggerDie off, and ResetBridge turns it on again. Die starts the fall at once and leaves
 * the loss to a delayed call, which has to check that the track is still the same build.
 */
#include "runner/Run_Bridge.h"

#include "framework/SoundControl.h"
#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Control.h"

void Run_Bridge::awake() {
    if (!_anim) _anim = game_object().get_component_in_children<zg::Animator>(true);
}

void Run_Bridge::ResetBridge() {
    // Makes a loss still waiting from the last build void. A fall in build 4 followed by a reset
    // finds 5 and does nothing, even if the squad has fallen again and dieByBridge is set once
    // more.
    ++build_;
    dieByBridge = false;
    if (zg::GameObject* t = triggerDie.get()) t->set_active(true);
    if (zg::Animator* a = _anim.get(); a && a->has_state(kUpState)) a->play(kUpState);
}

void Run_Bridge::MergeBridge() {
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->objSwitch, 1.0f);
    if (zg::Animator* a = _anim.get(); a && a->has_state(kDownState)) a->play(kDownState);
    if (zg::GameObject* t = triggerDie.get()) t->set_active(false);
}

void Run_Bridge::Die() {
    // Repeated calls during one fall must not start a second loss.
    if (dieByBridge) return;
    dieByBridge = true;
    Run_Control* squad = Run_Control::Instance;
    if (!squad) return;
    squad->Fall();
    const zg::Ref<Run_Bridge> self(this);
    const int32_t build = build_;
    engine()
        .tweens()
        .delayed_call(_time,
                      [self, build] {
                          Run_Bridge* b = self.get();
                          Run_Control* s = Run_Control::Instance;
                          // A rebuilt track (play again) has nobody falling any more.
                          if (!b || b->build_ != build || !b->dieByBridge || !s) return;
                          // The count is read now, not when the fall began, so members who joined
                          // or left in between are accounted for.
                          s->RemoveAlly(s->GetCount());
                      })
        .set_target(&game_object());
}
