#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace zg {
namespace {
// A loop ends when its clock is within this of the duration, so that a 0.5 s tween ends on
// exactly the 30th frame at 60 frames per second despite rounding of the accumulated time.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Tween& Tween::set_loops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loop_type_ = type;
    return *this;
}

Tween& Tween::set_target(Object* target) {
    const bool live = active();
    if (live) count_target(-1);
    target_ = Ref<Object>(target);
    has_target_ = target != nullptr;
    if (target && target_counts_) {
        target_slot_ = target->handle_slot();
        if (target_slot_ >= target_counts_->size()) target_counts_->resize(target_slot_ + 1024, 0);
    }
    if (live) count_target(1);
    return *this;
}

void Tween::reset(float duration, Object* target, uint64_t frame) {
    phase_ = Phase::Waiting;
    ease_ = kDefaultEase;
    loop_type_ = LoopType::Restart;
    speed_based_ = realtime_ = relative_ = started_ = false;
    loops_ = 1;
    completed_loops_ = 0;
    delay_ = 0;
    duration_ = duration > 0 ? duration : 0;  // also catches NaN
    run_duration_ = delay_elapsed_ = elapsed_ = 0;
    born_frame_ = frame;
    set_target(target);
}

void Tween::release() {
    destroy_driver();
    on_start_ = nullptr;
    on_update_ = nullptr;
    on_complete_ = nullptr;
    target_.reset();
    has_target_ = false;
    phase_ = Phase::Free;
}

bool Tween::target_lost() const { return (has_target_ && !target_) || (driver_ && !driver_->alive()); }

bool Tween::fire(const std::function<void()>& f, uint32_t generation) {
    if (f) f();
    return !gone(generation);
}

bool Tween::begin() {
    const uint32_t generation = generation_;
    started_ = true;
    phase_ = Phase::Running;
    if (driver_) {
        driver_->begin(relative_);
        if (gone(generation)) return false;  // the getter may have ended us
    }
    run_duration_ = duration_;
    if (speed_based_ && driver_) run_duration_ = duration_ > 0 ? driver_->length() / duration_ : 0.0;
    return fire(on_start_, generation);
}

void Tween::apply_loop(int64_t loop, double position) {
    if (!driver_) return;
    const bool backward = loop_type_ == LoopType::Yoyo && loop % 2 == 1;
    const double t = evaluate_ease(ease_, backward ? 1.0 - position : position);
    driver_->apply(t, loop_type_ == LoopType::Incremental ? loop : 0);
}

void Tween::advance(double dt) {
    const uint32_t generation = generation_;
    if (target_lost()) {
        die();
        return;
    }
    if (!started_) {
        delay_elapsed_ += dt;
        if (delay_elapsed_ + kTimeEpsilon < delay_) return;
        dt = std::max(0.0, delay_elapsed_ - delay_);
        if (!begin()) return;
    }
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= run_duration_) {
        // A long frame may finish several short loops at once.
        const int64_t done = run_duration_ > 0
                                 ? static_cast<int64_t>(std::floor((elapsed_ + kTimeEpsilon) / run_duration_))
                                 : 1;
        if (loops_ >= 0 && completed_loops_ + done >= loops_) {
            completed_loops_ = loops_;
            apply_loop(loops_ - 1, 1.0);
            finish();
            return;
        }
        completed_loops_ += done;
        elapsed_ = std::max(0.0, elapsed_ - static_cast<double>(done) * run_duration_);
    }
    if (run_duration_ > 0)
        apply_loop(completed_loops_, elapsed_ / run_duration_);
    else
        apply_loop(completed_loops_ - 1, 1.0);
    fire(on_update_, generation);
}

void Tween::jump_to_end() {
    if (target_lost()) {
        die();
        return;
    }
    if (!started_ && !begin()) return;
    const int64_t last = loops_ >= 0 ? loops_ - 1 : completed_loops_;
    completed_loops_ = last + 1;
    apply_loop(last, 1.0);
    finish();
}

void Tween::finish() {
    // Dead before the last callbacks, so that one asking to complete or kill this tween again
    // (directly or through its target) finds it gone instead of finishing it twice.
    die();
    if (on_update_) on_update_();
    if (on_complete_) on_complete_();
}

}  // namespace zg
