// advance and frames run exactly the frames they say, on the session's fixed frame time.
#include <gtest/gtest.h>

#include <cmath>

#include "session_fixture.h"

using namespace zg;
using zg::test::DrivenGame;

namespace {

// Checks how many frames a command runs and what the game's clocks and scene show afterwards. A
// DrivenGame has already run its boot frame when a test gets it, so frame numbers and times start
// one frame in, and tests that count a command's own frames take a reading first. The game moves
// on only through `frames` and `advance`, which makes the totals exact.
TEST(FrameCommands, BootFrameBuildsTheFirstScene) {
    DrivenGame g;
    EXPECT_EQ(g.frame(), 1u);
    Reply s = g.run("state");
    EXPECT_EQ(s["state"]["scene"]["number"], 0);
    EXPECT_EQ(s["state"]["scene"]["name"], "demo");
    EXPECT_EQ(s["state"]["engine"]["frame"], 1);
    EXPECT_EQ(s["state"]["engine"]["seed"], 7);
    EXPECT_GT(s["state"]["engine"]["objects"].get<int>(), 3);
}

TEST(FrameCommands, AdvanceRunsWholeFramesThatCoverTheTime) {
    struct Case {
        double dt;
        const char* seconds;
        int64_t frames;
    };
    // A part of a frame counts as a whole one: 0.0167 s is just over 1/60 s and takes 2 frames,
    // and 0.03 s at 0.02 takes 2. Rounding error must not change the count: in doubles 0.3 / 0.1
    // and 0.7 / 0.1 fall just below 3 and 7, yet must give 3 and 7.
    const Case cases[] = {
        {1.0 / 60, "1", 60},     {1.0 / 60, "0.5", 30},  {1.0 / 60, "0", 0}, {1.0 / 60, "0.001", 1},
        {1.0 / 60, "0.0167", 2}, {1.0 / 60, "2.5", 150}, {0.02, "1", 50},    {0.02, "0.03", 2},
        {0.02, "0.1", 5},        {0.1, "0.3", 3},        {0.1, "0.7", 7},    {1.0 / 30, "1e0", 30},
    };
    for (const Case& c : cases) {
        DrivenGame g(c.dt);
        const uint64_t before = g.frame();
        Reply r = g.run(std::string("advance ") + c.seconds);
        ASSERT_EQ(r["ok"], true) << r.dump();
        EXPECT_EQ(r["frames"], c.frames) << "dt " << c.dt << " advance " << c.seconds;
        EXPECT_EQ(g.frame() - before, static_cast<uint64_t>(c.frames));
        EXPECT_EQ(r["frame"], g.frame());
        // The time includes the boot frame: at 0.02, `advance 1` ends on frame 51 at 1.02 s.
        EXPECT_NEAR(r["time"].get<double>(), static_cast<double>(g.frame()) * c.dt, 1e-9);
    }
}

TEST(FrameCommands, FramesAndTheClocksAgree) {
    DrivenGame g(0.02);
    Reply r = g.run("frames 7");
    EXPECT_EQ(r["frames"], 7);
    EXPECT_EQ(r["frame"], 8);
    g.run("frames 0");
    g.run("advance 1");
    Reply e = g.run("state engine")["state"];
    // One boot frame, 7 from `frames 7`, none from `frames 0` and 50 from `advance 1` at 0.02 make
    // 58.
    EXPECT_EQ(e["frame"], 58);
    EXPECT_NEAR(e["time"].get<double>(), 58 * 0.02, 1e-12);
    EXPECT_NEAR(e["unscaled_time"].get<double>(), 58 * 0.02, 1e-12);
    EXPECT_DOUBLE_EQ(e["frame_time"].get<double>(), 0.02);
    EXPECT_EQ(e["time_scale"], 1.0);
}

TEST(FrameCommands, SceneBehavioursRunOnTheFrames) {
    DrivenGame g;
    g.run("frames 1");  // start() of the demo's components
    Reply before = g.run("state demo")["state"];
    g.run("advance 1");
    Reply after = g.run("state demo")["state"];
    // The spinner turns 90 degrees a second; the beacon blinks twice a second.
    const double turned = std::fmod(
        after["spinner_angle"].get<double>() - before["spinner_angle"].get<double>() + 360.0, 360.0);
    // Adding 360 before fmod keeps the turn positive when the angle wraps: from 300 to 30 is -270,
    // which becomes 90.
    EXPECT_NEAR(turned, 90.0, 1e-3);
    EXPECT_EQ(after["blinks"].get<int>() - before["blinks"].get<int>(), 2);
}

}  // namespace
