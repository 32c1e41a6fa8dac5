#pragma once
// The window's frame time: the real time since the last frame, clamped. A stall (a debugger
// break, a dragged window, a slow disk) must not hand the game one huge step that throws objects
// through walls and fires a second of timers at once; a frame of no measurable length is given a
// tenth of a millisecond so nothing divides by zero.
#include <algorithm>
#include <chrono>

namespace zg {

class FrameClock {
public:
    static constexpr double kMinStep = 1e-4;
    static constexpr double kMaxStep = 0.1;

    static double clamp_step(double seconds) { return std::clamp(seconds, kMinStep, kMaxStep); }

    FrameClock() : last_(Clock::now()) {}
    // Seconds since the last tick (the first: since construction), clamped.
    double tick() {
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return clamp_step(seconds);
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
};

}  // namespace zg
