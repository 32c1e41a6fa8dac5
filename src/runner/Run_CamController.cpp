/*
 * Moves the runner camera through its stages: placed at the start, gliding to its running offset,
 * following the squad, then moving to the merge view. _isFollow decides whether late_update writes
 * the position; the glide's completion sets it, and SetCamera, MoveMerge and on_disable clear it
 * and kill the object's tweens. While following, late_update changes only the position, so
 * ChangeCamera can tilt the view by tween at the same time.
 */
#include "runner/Run_CamController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"

namespace {

// A critically damped spring step towards `target`, with no speed limit.
zg::Vec3 smooth_damp(const zg::Vec3& current, const zg::Vec3& target, zg::Vec3& velocity, float smooth_time, float dt) {
    // The floor keeps the division below finite when the smoothing time is zero or negative.
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const zg::Vec3 change = current - target;
    const zg::Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    zg::Vec3 out = target + (change + temp) * e;
    // No overshoot past the target.
    if (glm::dot(target - current, out - target) > 0) {
        out = target;
        // out already equals target here, so the velocity becomes zero and no leftover speed
        // carries into the next frame.
        velocity = (out - target) / std::max(dt, 1e-6f);
    }
    return out;
}

}  // namespace

void Run_CamController::awake() {
    Instance = this;
    // Used as the smoothing time, so smaller is faster, and set here over any earlier value. At 60
    // frames per second x is about 167, and from rest one step leaves roughly 0.00015 of the
    // distance: the camera practically sticks to its target.
    speed = 0.0002f;
}

void Run_CamController::on_destroy() {
    // A camera that has since taken over as Instance stays registered.
    if (Instance == this) Instance = nullptr;
}

void Run_CamController::on_disable() {
    _isFollow = false;
    engine().tweens().kill(&game_object());
}

bool Run_CamController::Forward() const {
    const Run_Control* squad = Run_Control::Instance;
    // With no squad the camera uses its forward offsets and angles.
    return !squad || squad->forward;
}

zg::Vec3 Run_CamController::PlayerPos() const {
    if (const zg::GameObject* p = player.get()) return p->transform().position();
    if (const Run_Control* squad = Run_Control::Instance) return squad->transform().position();
    return zg::Vec3(0);
}

void Run_CamController::SetCamera() {
    _isFollow = false;
    engine().tweens().kill(&game_object());
    const bool fwd = Forward();
    transform().set_position(PlayerPos() + (fwd ? offsetStart : offsetBackwardStart));
    transform().set_euler_angles(fwd ? angleX : angleXBackwardStart);
}

void Run_CamController::FollowPlayer(std::function<void()> action) {
    const bool fwd = Forward();
    // Chosen once per call: a squad that changes direction later keeps this offset until
    // FollowPlayer runs again.
    _curOffset = fwd ? offsetRun : offsetBackward;
    _velo = zg::Vec3(0);
    zg::TweenManager& tweens = engine().tweens();
    const zg::Ref<Run_CamController> self(this);
    // Aims at where the player stands now. If the player moves during the glide, late_update makes
    // up the difference once following starts.
    tweens.move(game_object(), PlayerPos() + _curOffset, kToRunSeconds)
        .set_ease(zg::Ease::Linear)
        .on_complete([self, action = std::move(action)] {
            if (Run_CamController* c = self.get()) c->_isFollow = true;
            // Runs even if the camera is gone, so whatever waits for the glide still goes on.
            if (action) action();
        });
    tweens.rotate(game_object(), fwd ? angleXRun : angleXBackward, kToRunSeconds);
}

void Run_CamController::late_update() {
    if (!_isFollow) return;
    zg::Vec3 p = smooth_damp(transform().position(), PlayerPos() + _curOffset, _velo, speed,
                             engine().time().delta_time);
    // Clamped after the smoothing, so the camera stops at the side limits while the squad may go
    // further. limitPosX holds the lower bound in x and the upper in y.
    p.x = std::clamp(p.x, limitPosX.x, limitPosX.y);
    transform().set_position(p);
}

void Run_CamController::ChangeCamera(CameraType type) {
    const zg::Vec3* to = nullptr;
    switch (type) {
        case CameraType::Up: to = &angleUp; break;
        case CameraType::Down: to = &angleDown; break;
        case CameraType::Forward: to = &angleXRun; break;
        default: return;
    }
    engine().tweens().rotate(game_object(), *to, kTiltSeconds);
}

void Run_CamController::MoveMerge(std::function<void()> action) {
    _isFollow = false;
    zg::TweenManager& tweens = engine().tweens();
    // Also removes a glide left from FollowPlayer, whose completion would switch following back on
    // in the middle of this move.
    tweens.kill(&game_object());
    const zg::Ref<Run_CamController> self(this);
    const Run_LevelController* lc = Run_LevelController::Instance;
    // After a backward ending the camera first moves to the forward running offset while it turns;
    // the action and the move to the merge position wait for the turn to finish. Otherwise the
    // turn, the action and the move all start at once.
    if (lc && lc->endBackWard) {
        tweens.move(game_object(), PlayerPos() + offsetRun, kBackwardMergeSeconds);
        tweens.rotate(game_object(), angleGameMerge, kMergeTurnSpeed)
            .set_speed_based()
            .on_complete([self, action = std::move(action)] {
                if (action) action();
                if (Run_CamController* c = self.get())
                    c->engine().tweens().move(c->game_object(), c->posGameMerge, kMergeMoveSpeed).set_speed_based();
            });
        return;
    }
    tweens.rotate(game_object(), angleGameMerge, kMergeTurnSpeed).set_speed_based();
    if (action) action();
    tweens.move(game_object(), posGameMerge, kMergeMoveSpeed).set_speed_based();
}
