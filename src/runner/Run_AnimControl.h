#pragma once
// Plays the runner figures' clips by state. A state already playing is not restarted; when a clip
// ends, its completion runs once and the next state (often None, which only forgets the current
// one so it can be asked for again) follows.
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "runner/Run_StatePlayer.h"

namespace zg {
class Animator;
class GameObject;
}  // namespace zg

class Run_AnimControl : public zg::Component {
public:
    // One clip per playable state; a clip's name is its state's name in the animator.
    std::string idle = "idle", run = "run", runBack = "runBack", jump = "jump", attack = "attack", win = "win",
                die = "die";
    // Under the animator's object: the right hand, where shots start.
    std::string handPath = "ban tay phai_end";

    zg::Ref<zg::Animator> _animator;
    Run_StatePlayer _curState = Run_StatePlayer::None;

    void PlayAnim(Run_StatePlayer runState, std::function<void()> playComplete = {},
                  Run_StatePlayer nextState = Run_StatePlayer::None);
    void SetAnim(const std::string& clip, std::function<void()> action, Run_StatePlayer nextState);
    // Calls `action` after `time` seconds, as the end-of-clip step does (cancelled with it).
    void DelayAnim(float time, std::function<void()> action);
    zg::GameObject* GetHand() const;
    void SetAnimator();

    void awake() override;

private:
    // The pending end-of-clip step: its completion and the state that follows. Kept here so
    // the delayed call holds only a reference, and a steady run allocates nothing.
    void EndOfClip();
    zg::TweenHandle pending_;
    std::function<void()> pending_action_;
    Run_StatePlayer pending_next_ = Run_StatePlayer::None;
    bool pending_is_clip_ = false;
};
