#pragma once
// One tween: a value driven from where it is when the tween starts to an end value over a
// duration, shaped by an ease. Tweens live in the TweenManager's pool; the Tween& its factory
// functions return is for chaining settings right away:
//
//   engine.tweens().move(*coin, target, 0.4f).set_ease(Ease::InBack).on_complete([this] { collect(); });
//
// Keep a TweenHandle, never the Tween&, to reach the tween later: the slot is reused once the
// tween has ended.
//
// Settings take effect when the tween starts (after its delay), so they may be chained in any
// order in the frame the tween is made.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/object.h"
#include "platform/tween/ease.h"

namespace zg {

class TweenManager;

enum class LoopType : uint8_t {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

// Identifies a tween; reads as not active once the tween has ended or was killed.
struct TweenHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation, so a default handle is empty
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenHandle&) const = default;
};

namespace detail {
// What a tween animates. A driver lives inside its tween's slot (no allocation of its own).
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // False once the object the driver writes to is gone.
    virtual bool alive() const { return true; }
    // Reads the start value; with `relative` the end is taken as an offset from it.
    virtual void begin(bool relative) = 0;
    // Distance from start to end in the driver's own units (for speed-based tweens).
    virtual double length() const = 0;
    // Writes the value at eased position t (0 start, 1 end; eases may overshoot) of loop
    // `cycle`; incremental loops pass the loop number, the others 0.
    virtual void apply(double t, int64_t cycle) = 0;
};
inline constexpr size_t kTweenDriverStorage = 128;
}  // namespace detail

class Tween {
    struct PoolKey {
        explicit PoolKey() = default;
    };

public:
    // Made by the TweenManager only (the key is private to it).
    Tween(PoolKey, uint32_t index) : index_(index) {}
    ~Tween() { destroy_driver(); }
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Default kDefaultEase (OutQuad).
    Tween& set_ease(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // Seconds before the tween starts (on the tween's own clock, game or real time).
    Tween& set_delay(float seconds) {
        delay_ = seconds > 0 ? seconds : 0;
        return *this;
    }
    // `count` plays in all; -1 (any negative) loops for ever and never completes; 0 means 1.
    Tween& set_loops(int count, LoopType type = LoopType::Restart);
    // The duration given to the factory is taken as units per second (metres, degrees, value
    // units); the real duration is the distance at the start divided by it.
    Tween& set_speed_based(bool on = true) {
        speed_based_ = on;
        return *this;
    }
    // Real time: ignores the time scale (runs while the game is paused at time scale 0).
    Tween& set_realtime(bool on = true) {
        realtime_ = on;
        return *this;
    }
    // The end value is an offset from the start value.
    Tween& set_relative(bool on = true) {
        relative_ = on;
        return *this;
    }
    // Once, when the tween starts (after its delay).
    Tween& on_start(std::function<void()> f) {
        on_start_ = std::move(f);
        return *this;
    }
    // Every frame the value changes, after it was written.
    Tween& on_update(std::function<void()> f) {
        on_update_ = std::move(f);
        return *this;
    }
    // Once, after the last loop, or when completed early by kill(..., true) or complete().
    // The tween already reads as ended inside it (and inside the on_update of that frame).
    Tween& on_complete(std::function<void()> f) {
        on_complete_ = std::move(f);
        return *this;
    }
    // What kill(target) matches; the tween ends silently when the target is destroyed.
    // nullptr: no target.
    Tween& set_target(Object* target);

    TweenHandle handle() const { return {index_, generation_}; }
    Object* target() const { return target_.get(); }
    Ease ease() const { return ease_; }
    float delay() const { return delay_; }
    // Seconds of one loop; before a speed-based tween starts, its speed.
    float duration() const { return static_cast<float>(started_ ? run_duration_ : duration_); }
    int loops() const { return loops_; }
    LoopType loop_type() const { return loop_type_; }
    bool speed_based() const { return speed_based_; }
    bool realtime() const { return realtime_; }
    bool relative() const { return relative_; }
    bool started() const { return started_; }
    int64_t completed_loops() const { return completed_loops_; }
    bool active() const { return phase_ == Phase::Waiting || phase_ == Phase::Running; }

private:
    friend class TweenManager;
    enum class Phase : uint8_t { Free, Waiting, Running, Dead };

    template <class D, class... Args>
    D& emplace_driver(Args&&... args) {
        static_assert(std::is_base_of_v<detail::TweenDriver, D>);
        static_assert(sizeof(D) <= detail::kTweenDriverStorage, "driver too large for a tween slot");
        static_assert(alignof(D) <= alignof(std::max_align_t));
        destroy_driver();
        D* d = ::new (static_cast<void*>(storage_)) D(std::forward<Args>(args)...);
        driver_ = d;
        return *d;
    }
    void destroy_driver() {
        if (driver_) driver_->~TweenDriver();
        driver_ = nullptr;
    }

    void reset(float duration, Object* target, uint64_t frame);
    void release();
    void advance(double dt);
    bool begin();
    void apply_loop(int64_t loop, double position);
    void jump_to_end();
    void finish();
    void die() {
        if (active()) count_target(-1);
        phase_ = Phase::Dead;
        if (++generation_ == 0) generation_ = 1;
    }
    // Keeps the manager's count of live tweens per target slot, so that killing an object's
    // tweens skips the scan for an object that has none.
    void count_target(int by) {
        if (has_target_ && target_counts_) (*target_counts_)[target_slot_] += static_cast<uint32_t>(by);
    }
    // True when a callback ended or reused this tween.
    bool gone(uint32_t generation) const { return generation_ != generation || phase_ != Phase::Running; }
    bool fire(const std::function<void()>& f, uint32_t generation);
    bool target_lost() const;

    // What every frame reads comes first and sits with the driver, a few cache lines in all;
    // the callbacks, only tested for emptiness on most frames, come last.
    Phase phase_ = Phase::Free;
    Ease ease_ = kDefaultEase;
    LoopType loop_type_ = LoopType::Restart;
    bool speed_based_ = false;
    bool realtime_ = false;
    bool relative_ = false;
    bool has_target_ = false;
    bool started_ = false;
    uint32_t index_;
    uint32_t generation_ = 1;
    int loops_ = 1;
    float delay_ = 0;
    float duration_ = 0;
    int64_t completed_loops_ = 0;
    double run_duration_ = 0;
    double delay_elapsed_ = 0;
    double elapsed_ = 0;  // within the current loop
    uint64_t born_frame_ = 0;
    Ref<Object> target_;
    uint32_t target_slot_ = 0;
    std::vector<uint32_t>* target_counts_ = nullptr;  // the manager's, indexed by object slot
    detail::TweenDriver* driver_ = nullptr;
    alignas(std::max_align_t) std::byte storage_[detail::kTweenDriverStorage];
    std::function<void()> on_start_;
    std::function<void()> on_update_;
    std::function<void()> on_complete_;
};

}  // namespace zg
