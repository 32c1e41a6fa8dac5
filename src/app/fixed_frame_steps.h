#pragma once
// The browser's frames in the game's fixed frame time. The page's frame callback comes at the
// display's pace (60, 90, 120 Hz, each a millisecond or so early or late); the game steps whole
// frames of its own fixed length, so every timed behaviour runs as it does headless. Real time
// accumulates and each whole frame time in it is one step. A callback up to a tenth of a frame
// early still counts (the debt is paid by the next), so a 60 Hz display gives exactly one step
// each time rather than 0 and 2 by turns. After a stall (a tab in the background, a slow frame)
// at most kMaxCatchUp seconds of steps run, as the desktop's FrameClock clamps its steps, and the
// rest is dropped: the game pauses rather than racing to catch up.
#include <algorithm>
#include <cmath>

namespace zg {

class FixedFrameSteps {
public:
    static constexpr double kMaxCatchUp = 0.1;
    static constexpr double kEarlyTolerance = 0.1;  // of a frame

    explicit FixedFrameSteps(double frame_time) : frame_time_(frame_time) {}

    // Steps to run now that `real_seconds` more have passed.
    int advance(double real_seconds) {
        if (real_seconds > 0) pending_ += real_seconds;
        const int most = std::max(1, static_cast<int>(std::floor(kMaxCatchUp / frame_time_ + 1e-9)));
        const int steps = static_cast<int>(std::floor(pending_ / frame_time_ + kEarlyTolerance));
        if (steps > most) {
            pending_ = 0;
            return most;
        }
        pending_ -= steps * frame_time_;
        return steps;
    }
    // Real time owed to the game, in (-kEarlyTolerance, 1) frames.
    double pending() const { return pending_; }

private:
    double frame_time_;
    double pending_ = 0;
};

}  // namespace zg
