// The browser's frame callbacks turned into whole fixed steps: one step per callback on a
// display of the game's own rate however the callbacks jitter, the right share on faster and
// slower displays, and a capped catch-up after a stall.
#include <gtest/gtest.h>

#include <vector>

#include "app/fixed_frame_steps.h"

using namespace zg;

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::vector<int> steps_for(const std::vector<double>& intervals) {
    FixedFrameSteps steps(kFrame);
    std::vector<int> out;
    for (double dt : intervals) out.push_back(steps.advance(dt));
    return out;
}

}  // namespace

TEST(FixedFrameSteps, StepsMatchTheDisplay) {
    struct Case {
        const char* what;
        std::vector<double> intervals;
        std::vector<int> expected;
    };
    const double ms = 0.001;
    const Case cases[] = {
        {"60 Hz, a millisecond early and late by turns",
         {15.7 * ms, 17.6 * ms, 15.9 * ms, 17.4 * ms, 16.0 * ms},
         {1, 1, 1, 1, 1}},
        {"120 Hz: every other callback", {kFrame / 2, kFrame / 2, kFrame / 2, kFrame / 2}, {0, 1, 0, 1}},
        {"30 Hz: two a callback", {2 * kFrame, 2 * kFrame, 2 * kFrame}, {2, 2, 2}},
        {"a clock that did not move or went back", {0, -1, kFrame}, {0, 0, 1}},
        {"a stall of 5 s: at most 0.1 s of steps, the rest dropped", {5.0, kFrame}, {6, 1}},
        {"just under the cap is all caught up", {0.099, kFrame}, {6, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(steps_for(c.intervals), c.expected) << c.what;
}

TEST(FixedFrameSteps, RealTimeIsKeptOverAMinute) {
    // 59.94 Hz against a 60 Hz game: the steps track real time, now and then a callback without one.
    FixedFrameSteps steps(kFrame);
    const double interval = 1.0 / 59.94;
    long total = 0;
    const int callbacks = 59.94 * 60;
    for (int i = 0; i < callbacks; ++i) total += steps.advance(interval);
    EXPECT_NEAR(total * kFrame, callbacks * interval, kFrame);
    EXPECT_GT(steps.pending(), -FixedFrameSteps::kEarlyTolerance * kFrame - 1e-12);
    EXPECT_LT(steps.pending(), kFrame);
}
