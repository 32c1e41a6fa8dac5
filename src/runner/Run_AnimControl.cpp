/*
 * Turns a state into a clip on the Animator and schedules one delayed call for the moment that
 * clip ends. PlayAnim picks the clip, SetAnim starts it and measures it, DelayAnim arms the timer,
 * and EndOfClip runs the completion and goes back into PlayAnim with the next state. They share a
 * single pending slot, so a new request replaces the step that was waiting and the old completion
 * is dropped unrun.
 */
#include "runner/Run_AnimControl.h"

#include <utility>

#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"

void Run_AnimControl::awake() { SetAnimator(); }

void Run_AnimControl::SetAnimator() { _animator = game_object().get_component_in_children<zg::Animator>(true); }

void Run_AnimControl::PlayAnim(Run_StatePlayer runState, std::function<void()> playComplete,
                               Run_StatePlayer nextState) {
    // Asking again for the current state keeps its running clip and pending step, and the
    // completion passed with the repeated call is discarded.
    if (runState == _curState) return;
    engine().tweens().kill(pending_);
    pending_ = {};
    _curState = runState;
    const std::string* clip = nullptr;
    switch (runState) {
        case Run_StatePlayer::Idle: clip = &idle; break;
        case Run_StatePlayer::Run: clip = &run; break;
        case Run_StatePlayer::RunBack: clip = &runBack; break;
        case Run_StatePlayer::Jump: clip = &jump; break;
        case Run_StatePlayer::Attack: clip = &attack; break;
        case Run_StatePlayer::Win: clip = &win; break;
        case Run_StatePlayer::Die: clip = &die; break;
        // None ends up here with the state already recorded and the old step cancelled; no clip is
        // started.
        default: return;
    }
    SetAnim(*clip, std::move(playComplete), nextState);
}

void Run_AnimControl::SetAnim(const std::string& clip, std::function<void()> action, Run_StatePlayer nextState) {
    if (!game_object().active_in_hierarchy()) return;
    // Without an Animator the length stays 0, so the completion is still scheduled, with no delay.
    float length = 0.0f;
    if (zg::Animator* a = _animator.get()) {
        a->play(clip, 0, 0.0f);
        length = a->clip_length(clip);
    }
    DelayAnim(length, std::move(action));
    // Set after DelayAnim, which resets both fields to their plain-delay values; set earlier, the
    // follow-up state would be lost.
    pending_next_ = nextState;
    pending_is_clip_ = true;
}

void Run_AnimControl::DelayAnim(float time, std::function<void()> action) {
    zg::TweenManager& tweens = engine().tweens();
    tweens.kill(pending_);
    pending_action_ = std::move(action);
    pending_next_ = Run_StatePlayer::None;
    pending_is_clip_ = false;
    const zg::Ref<Run_AnimControl> self(this);
    pending_ = tweens
                   .delayed_call(time,
                                 [self] {
                                     if (Run_AnimControl* s = self.get()) s->EndOfClip();
                                 })
                   .set_target(&game_object())
                   .handle();
}

void Run_AnimControl::EndOfClip() {
    pending_ = {};
    // Taken out first: the completion may ask for a new clip, which sets a new pending step.
    std::function<void()> action = std::move(pending_action_);
    pending_action_ = nullptr;
    const Run_StatePlayer next = pending_next_;
    const bool clip = pending_is_clip_;
    const zg::Ref<Run_AnimControl> self(this);
    if (action) action();
    // Only a clip leads on to a next state, a plain DelayAnim ends with its action. The reference
    // is tested because the action may have destroyed this component.
    if (clip && self) PlayAnim(next);
}

zg::GameObject* Run_AnimControl::GetHand() const {
    zg::Animator* a = _animator.get();
    zg::GameObject& from = a ? a->game_object() : game_object();
    return from.find_deep(handPath);
}
