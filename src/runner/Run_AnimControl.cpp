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
        default: return;
    }
    SetAnim(*clip, std::move(playComplete), nextState);
}

void Run_AnimControl::SetAnim(const std::string& clip, std::function<void()> action, Run_StatePlayer nextState) {
    if (!game_object().active_in_hierarchy()) return;
    float length = 0.0f;
    if (zg::Animator* a = _animator.get()) {
        a->play(clip, 0, 0.0f);
        length = a->clip_length(clip);
    }
    const zg::Ref<Run_AnimControl> self(this);
    DelayAnim(length, [self, action = std::move(action), nextState] {
        if (action) action();
        if (Run_AnimControl* s = self.get()) s->PlayAnim(nextState);
    });
}

void Run_AnimControl::DelayAnim(float time, std::function<void()> action) {
    engine().tweens().kill(pending_);
    const zg::Ref<Run_AnimControl> self(this);
    pending_ = engine()
                   .tweens()
                   .delayed_call(time,
                                 [self, action = std::move(action)] {
                                     if (Run_AnimControl* s = self.get()) s->pending_ = {};
                                     if (action) action();
                                 })
                   .set_target(&game_object())
                   .handle();
}

zg::GameObject* Run_AnimControl::GetHand() const {
    zg::Animator* a = _animator.get();
    zg::GameObject& from = a ? a->game_object() : game_object();
    return from.find_deep(handPath);
}
