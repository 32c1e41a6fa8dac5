#pragma once
// Timed sequences: C++20 coroutines that run inside the frame loop.
//
//   Sequence Lamp::flicker() {
//       co_await wait_seconds(0.25f);
//       toggle();
//       co_await next_frame();
//   }
//
// A sequence may await another sequence; the caller resumes when the inner one ends.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace zg {

class SequenceRunner;
struct SequenceTask;

namespace detail {
// Coroutine frames come from free lists by size class that grow to the peak and are reused, so
// starting a sequence in a steady frame (an effect, a floating label) allocates nothing.
void* sequence_frame_allocate(std::size_t size);
void sequence_frame_release(void* frame, std::size_t size) noexcept;
}  // namespace detail

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceTask* task = nullptr;
        Handle parent;
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        static void* operator new(std::size_t size) { return detail::sequence_frame_allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::sequence_frame_release(frame, size);
        }
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence from another runs it as a nested step.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class SequenceRunner;
    explicit Sequence(Handle h) : handle_(h) {}
    Handle release() { return std::exchange(handle_, {}); }
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started sequence; reads as not running once it has ended or was stopped.
struct SequenceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

enum class WaitKind : uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, While };

// What a suspended sequence waits for; filled by the awaitables below.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0.0;             // clock value at which a timed wait ends
    bool (*test)(void*) = nullptr;  // condition of Until / While
    void* test_object = nullptr;    // the awaitable, which lives in the coroutine frame
};

namespace detail {
void begin_wait(Sequence::Handle h, WaitKind kind, float seconds);
void begin_condition_wait(Sequence::Handle h, WaitKind kind, bool (*test)(void*), void* object);
}  // namespace detail

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::begin_wait(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::begin_wait(h, realtime ? WaitKind::RealSeconds : WaitKind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

template <class Pred>
struct ConditionAwaiter {
    Pred pred;
    bool wait_while;  // false: wait until pred holds; true: wait while it holds
    bool done() { return wait_while ? !pred() : static_cast<bool>(pred()); }
    // A condition that already holds lets the sequence go on in the same frame.
    bool await_ready() { return done(); }
    void await_suspend(Sequence::Handle h) {
        detail::begin_condition_wait(
            h, wait_while ? WaitKind::While : WaitKind::Until,
            [](void* self) { return static_cast<ConditionAwaiter*>(self)->done(); }, this);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's sequence phase.
inline NextFrameAwaiter next_frame() { return {}; }
// Resumes in the first frame at which this many seconds of game time (scaled) have passed.
inline SecondsAwaiter wait_seconds(float seconds) { return {seconds, false}; }
// The same on unscaled real time: ignores the time scale.
inline SecondsAwaiter wait_realtime(float seconds) { return {seconds, true}; }
// Tested at once and then once per frame.
template <class Pred>
ConditionAwaiter<Pred> wait_until(Pred pred) {
    return {std::move(pred), false};
}
template <class Pred>
ConditionAwaiter<Pred> wait_while(Pred pred) {
    return {std::move(pred), true};
}

}  // namespace zg
