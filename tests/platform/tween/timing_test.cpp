// When tweens start and end: exact frames on the fixed frame time, delays, real time, loops and
// speed-based durations.
#include <cmath>
#include <vector>

#include "platform/tween/tween_manager.h"
#include "tween_fixture.h"

using namespace zg;
using zg::testing::TweenTest;

namespace {

// A float the tweens drive, with a record of each value written.
struct Dial {
    float value = 0;
    std::vector<float> written;
    // The callbacks capture this and the tween has no target, so the Dial must stay in place and
    // outlive every frame in which the tween runs. The reference is returned so that a test can
    // chain settings before the first frame.
    Tween& tween(TweenManager& m, float to, float duration) {
        return m.value<float>(
            nullptr, [this] { return value; },
            [this](const float& v) {
                value = v;
                written.push_back(v);
            },
            to, duration);
    }
};

// The end frame is (delay + duration) * 60, but at least 1: 0.25 s after a delay of 1 s gives 75,
// and a tween with neither still waits for the next frame.
struct EndCase {
    float duration;
    float delay;
    int end_frame;  // frames after the one in which the tween is made
};

// Joins the tween fixture with the parameter interface, so every EndCase gets its own fixture.
class EndFrames : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndFrames, CompletesOnTheExactFrame) {
    const EndCase c = GetParam();
    Dial dial;
    int completed_at = 0, starts = 0;
    const uint64_t made = frame();
    dial.tween(tweens(), 10.0f, c.duration).set_delay(c.delay).on_start([&] { ++starts; }).on_complete([&] {
        completed_at = static_cast<int>(frame() - made);
    });
    // Stops one frame short, to catch an early end; for an end frame of 1 this runs no frame at
    // all.
    frames(c.end_frame - 1);
    EXPECT_EQ(completed_at, 0);
    EXPECT_NE(dial.value, 10.0f);
    frames(1);
    EXPECT_EQ(completed_at, c.end_frame);
    EXPECT_EQ(dial.value, 10.0f);
    // The start callback comes exactly once, for tweens without duration too.
    EXPECT_EQ(starts, 1);
    frames(3);
    EXPECT_EQ(completed_at, c.end_frame);  // once only
}

INSTANTIATE_TEST_SUITE_P(Tween, EndFrames,
                         ::testing::Values(EndCase{1.0f, 0.0f, 60}, EndCase{0.5f, 0.0f, 30}, EndCase{1.0f, 0.5f, 90},
                                           EndCase{0.25f, 1.0f, 75}, EndCase{2.0f, 0.0f, 120}, EndCase{0.0f, 0.0f, 1},
                                           EndCase{0.0f, 0.5f, 30}));

// The delay ends on frame 30, so the change after frame 29 is the last chance to move the start.
// Halfway from 4 to 10 is 7; a start value taken at creation would give 5.
TEST_F(TweenTest, ValueStaysUntilTheDelayEndsAndStartsFromWhereItIsThen) {
    Dial dial;
    dial.tween(tweens(), 10.0f, 1.0f).set_delay(0.5f).set_ease(Ease::Linear);
    frames(29);
    EXPECT_TRUE(dial.written.empty());
    dial.value = 4.0f;  // changed during the delay: the tween starts from here
    frames(31);         // 0.5 s into the tween
    EXPECT_NEAR(dial.value, 7.0f, 1e-4);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Dial dial;
    Tween& t = dial.tween(tweens(), 1.0f, 1.0f);
    EXPECT_EQ(t.ease(), Ease::OutQuad);
    frames(30);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(dial.value, 0.75f, 1e-4);
}

// A tween made in a component's update, or in another tween's callback, during frame N also
// waits for frame N+1.
class MakesTweenOnFrame : public Component {
public:
    explicit MakesTweenOnFrame(uint64_t on) : on_(on) {}
    void update() override {
        // Tests for equality, so the call is made on one frame only and ended_on is not set by a
        // second one.
        if (engine().time().frame_count != on_) return;
        engine().tweens().delayed_call(1.0f, [this] { ended_on = engine().time().frame_count; });
    }
    uint64_t on_;
    uint64_t ended_on = 0;
};

// Covers both ways of making a tween inside a frame. One that also advanced in the frame it was
// made in would end a frame early, at 59 or 29 frames instead of 60 or 30.
TEST_F(TweenTest, TweensMadeDuringAFrameFirstAdvanceInTheNext) {
    auto* maker = engine.create("maker")->add_component<MakesTweenOnFrame>(frame() + 2);
    uint64_t chained_end = 0;
    uint64_t first_end = 0;
    tweens().delayed_call(0.5f, [&] {
        first_end = frame();
        tweens().delayed_call(0.5f, [&] { chained_end = frame(); });
    });
    const uint64_t made = frame();
    frames(200);
    EXPECT_EQ(maker->ended_on, maker->on_ + 60);
    EXPECT_EQ(first_end, made + 30);
    EXPECT_EQ(chained_end, first_end + 30);
}

TEST_F(TweenTest, RealtimeTweensIgnoreTheTimeScale) {
    Dial game, real;
    game.tween(tweens(), 1.0f, 1.0f);
    real.tween(tweens(), 1.0f, 1.0f).set_realtime();
    int real_call = 0, game_call = 0;
    tweens().delayed_call(
        0.5f, [&] { ++real_call; }, true);
    tweens().delayed_call(0.5f, [&] { ++game_call; });
    // At scale 0 game time stands still, while 60 frames of real time still pass.
    engine.set_time_scale(0.0f);
    frames(60);
    EXPECT_EQ(real.value, 1.0f);
    EXPECT_EQ(real_call, 1);
    EXPECT_EQ(game.value, 0.0f);
    EXPECT_EQ(game_call, 0);
    // Either is accepted: the game tween may not write at all, or may write its start value while
    // no time passes.
    EXPECT_TRUE(game.written.empty() || game.written.back() == 0.0f);
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScale) {
    Dial dial;
    int done_at = 0;
    const uint64_t made = frame();
    dial.tween(tweens(), 1.0f, 1.0f).on_complete([&] { done_at = static_cast<int>(frame() - made); });
    // Set after the tween was made and still applies to it: at double speed, 1 s of game time is
    // 30 frames.
    engine.set_time_scale(2.0f);
    frames(40);
    EXPECT_EQ(done_at, 30);
}

// ---- loops ----

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
    Dial dial;
    int completes = 0;
    // Three loops of 60 frames make 180, which the steps below add up to (30 + 30 + 30 + 89 + 1).
    // Only the last loop completes the tween and rests on 10 instead of jumping back to 0.
    dial.tween(tweens(), 10.0f, 1.0f).set_ease(Ease::Linear).set_loops(3).on_complete([&] { ++completes; });
    frames(30);
    EXPECT_NEAR(dial.value, 5.0f, 1e-3);
    frames(30);
    EXPECT_NEAR(dial.value, 0.0f, 1e-3);  // the second loop has just begun
    frames(30);
    EXPECT_NEAR(dial.value, 5.0f, 1e-3);
    frames(89);
    EXPECT_EQ(completes, 0);
    frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(dial.value, 10.0f);
}

TEST_F(TweenTest, YoyoOfTwoLoopsEndsBackAtTheStart) {
    Dial dial;
    dial.value = 2.0f;
    int completes = 0;
    Tween& t = dial.tween(tweens(), 10.0f, 1.0f).set_loops(2, LoopType::Yoyo).on_complete([&] { ++completes; });
    // Keep the handle, not the reference, for use after the end: a finished tween's slot can be
    // reused, and the handle then reads as inactive.
    const TweenHandle h = t.handle();
    frames(60);
    EXPECT_NEAR(dial.value, 10.0f, 1e-3);
    frames(30);
    // Backwards, the OutQuad curve is mirrored: a quarter of the way back at half time.
    EXPECT_NEAR(dial.value, 10.0f - 8.0f * 0.25f, 1e-3);
    frames(30);
    EXPECT_EQ(dial.value, 2.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tweens().is_active(h));
}

TEST_F(TweenTest, IncrementalLoopsCarryOn) {
    Dial dial;
    // Each loop starts where the last one ended: 0 to 1, 1 to 2, 2 to 3. At 30 frames per loop,
    // frame 45 is one and a half loops in.
    dial.tween(tweens(), 1.0f, 0.5f).set_ease(Ease::Linear).set_loops(3, LoopType::Incremental);
    frames(45);
    EXPECT_NEAR(dial.value, 1.5f, 1e-3);
    frames(45);
    EXPECT_EQ(dial.value, 3.0f);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
    Dial dial;
    int completes = 0;
    Tween& t = dial.tween(tweens(), 1.0f, 0.5f).set_loops(-1, LoopType::Yoyo).on_complete([&] { ++completes; });
    const TweenHandle h = t.handle();
    frames(600);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tweens().is_active(h));
    // 600 frames at 30 per loop. Reading through t is fine here because the tween is still active.
    EXPECT_EQ(t.completed_loops(), 20);
    EXPECT_NEAR(dial.value, 0.0f, 1e-3);  // an even number of half-second loops: back at the start
    tweens().kill(h);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(tweens().is_active(h));
}

TEST_F(TweenTest, AFrameLongerThanALoopFinishesSeveralLoops) {
    Dial dial;
    int completes = 0;
    dial.tween(tweens(), 1.0f, 0.1f).set_loops(5).on_complete([&] { ++completes; });
    // One step covers three loops of 0.1 s and half of the fourth. The next step brings the total
    // to 0.55 s, past the fifth loop's end at 0.5, and the value must stop at 1 without carrying
    // the rest over.
    engine.step(0.35);
    EXPECT_EQ(completes, 0);
    engine.step(0.2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(dial.value, 1.0f);
}

// ---- speed-based ----

TEST_F(TweenTest, SpeedBasedDurationIsTheDistanceAtTheStartOverTheSpeed) {
    GameObject* o = engine.create("o");
    int done_at = 0;
    const uint64_t made = frame();
    Tween& t = tweens().move(*o, {3, 4, 0}, 5.0f).set_speed_based().on_complete([&] {
        done_at = static_cast<int>(frame() - made);
    });
    EXPECT_EQ(t.duration(), 5.0f);  // the speed, until it starts
    // The first frame starts the tween and turns the speed into a duration: the distance is the
    // root of 9 + 16, which is 5, and 5 units at 5 per second take 1 s.
    frames(1);
    EXPECT_FLOAT_EQ(t.duration(), 1.0f);
    frames(70);
    EXPECT_EQ(done_at, 60);
    EXPECT_EQ(o->transform().position(), Vec3(3, 4, 0));
}

TEST_F(TweenTest, SpeedBasedDistanceIsMeasuredAfterTheDelay) {
    GameObject* o = engine.create("o");
    int done_at = 0;
    const uint64_t made = frame();
    tweens().move_x(*o, 10.0f, 5.0f).set_speed_based().set_delay(0.5f).on_complete([&] {
        done_at = static_cast<int>(frame() - made);
    });
    frames(10);
    // Moved during the delay, which leaves 5 units, or 60 frames, after the 30 of the delay.
    // Measured at creation, the distance would be 10 and the end would come at frame 150.
    o->transform().set_position({5, 0, 0});
    frames(200);
    EXPECT_EQ(done_at, 30 + 60);
}

}  // namespace
