// Animation states: their times on the fixed frame time, the end of clips, speed and fades.
#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/engine.h"

using namespace zg;

namespace {

// One frame lasts 1/60 s, so the tests turn seconds into frame counts: 0.5 s is 30 calls of step.
constexpr float kDt = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    // Five frames pass before the animator exists, so its times have to count from its own
    // creation and not from the engine's first frame. Adding "idle" first is what makes it the
    // default state.
    AnimatorTest() {
        frames(5);
        anim = engine.create("Model")->add_component<Animator>();
        anim->add_state("idle", 2.0f, true);
        anim->add_state("attack", 0.5f, false);  // 30 frames
        // The last argument is the state's own speed, which multiplies with the animator's speed.
        anim->add_state("run", 1.0f, true, 2.0f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    Engine engine;
    // The engine's object holds the component, so this plain pointer is never deleted here.
    Animator* anim;
};

TEST_F(AnimatorTest, FirstStateIsTheDefault) {
    EXPECT_EQ(anim->current_state(), "idle");
    EXPECT_EQ(anim->clip_length("attack"), 0.5f);
    // An unknown state has length 0 and a layer that was never used has an empty state name;
    // neither is an error.
    EXPECT_EQ(anim->clip_length("jump"), 0.0f);
    EXPECT_EQ(anim->current_state(3), "");
}

TEST_F(AnimatorTest, ANonLoopingClipEndsInItsLastFrameAndHolds) {
    anim->play("attack");
    EXPECT_TRUE(anim->is_in_state("attack"));  // at once
    EXPECT_EQ(anim->state_time(), 0.0);
    frames(1);
    EXPECT_NEAR(anim->state_time(), kDt, 1e-6);
    // 1 + 28 frames are about 0.483 s, still short of the clip's 0.5 s.
    frames(28);  // 29 frames
    EXPECT_FALSE(anim->is_finished());
    EXPECT_LT(anim->normalized_time(), 1.0f);
    frames(1);  // the 30th
    EXPECT_TRUE(anim->is_finished());
    EXPECT_EQ(anim->normalized_time(), 1.0f);
    frames(10);
    // Compared exactly: the time is clamped to the clip's length, so ten extra frames add nothing
    // to it.
    EXPECT_EQ(anim->state_time(), 0.5);
    EXPECT_EQ(anim->clip_time(), 0.5f);
    EXPECT_TRUE(anim->is_in_state("attack"));  // the last pose stays
}

TEST_F(AnimatorTest, LoopingClipsCountOnAndWrapTheirPose) {
    // The third argument is a fraction of the clip: 0.25 of 2 s starts it at 0.5 s.
    anim->play("idle", 0, 0.25f);
    EXPECT_NEAR(anim->state_time(), 0.5, 1e-9);
    frames(180);  // 3 s more
    // 0.5 s + 3 s = 3.5 s, which is 1.75 lengths of the 2 s clip. The normalized time keeps
    // counting past 1, while the pose wraps to 3.5 - 2 = 1.5 s.
    EXPECT_NEAR(anim->normalized_time(), 1.75f, 1e-4f);
    EXPECT_NEAR(anim->clip_time(), 1.5f, 1e-4f);
    EXPECT_FALSE(anim->is_finished());
}

TEST_F(AnimatorTest, SpeedMultipliesTheStatesOwn) {
    anim->set_speed(1.5f);
    anim->play("run");  // state speed 2: 3x in all
    // 20 frames are 1/3 s, and at 1.5 x 2 that moves the state on by 1 s.
    frames(20);
    EXPECT_NEAR(anim->state_time(), 1.0, 1e-5);
    engine.set_time_scale(0.0f);  // paused game: the pose holds
    frames(20);
    EXPECT_NEAR(anim->state_time(), 1.0, 1e-5);
    // The time scale is still 0 here, so the second 1 s can only come from unscaled time.
    anim->set_use_unscaled_time(true);
    frames(20);
    EXPECT_NEAR(anim->state_time(), 2.0, 1e-5);
}

TEST_F(AnimatorTest, CrossFadeSwitchesAtOnceAndBlendsForTheRenderer) {
    frames(30);
    anim->cross_fade("run", 0.25f);
    EXPECT_EQ(anim->current_state(), "run");
    EXPECT_EQ(anim->previous_state(), "idle");
    EXPECT_EQ(anim->fade_weight(), 0.0f);
    // 6 frames are 0.1 s of the 0.25 s fade, hence a weight of 0.4. The old clip has then run for
    // 30 + 6 frames, or 0.6 s.
    frames(6);
    EXPECT_NEAR(anim->fade_weight(), 0.4f, 1e-4f);
    EXPECT_NEAR(anim->previous_clip_time(), 0.6f, 1e-4f);  // the old clip runs on while fading
    // 15 frames in all complete the 0.25 s fade, and the previous state is forgotten.
    frames(9);
    EXPECT_EQ(anim->fade_weight(), 1.0f);
    EXPECT_EQ(anim->previous_state(), "");
}

TEST_F(AnimatorTest, UnknownStatesAndLayers) {
    anim->play("attack");
    // An unknown state, a negative layer and a layer equal to the maximum are all ignored, so
    // "attack" stays.
    anim->play("fly");
    anim->play("idle", -1);
    anim->play("idle", Animator::kMaxLayers);
    EXPECT_EQ(anim->current_state(), "attack");
    // Playing on layer 2 grows the count to 3 and leaves layer 1 in between without a state.
    anim->play("idle", 2);
    EXPECT_EQ(anim->layer_count(), 3);
    EXPECT_EQ(anim->current_state(2), "idle");
    EXPECT_EQ(anim->current_state(1), "");
}

TEST_F(AnimatorTest, DeactivationResetsToTheDefaultState) {
    anim->play("attack");
    anim->set_trigger("hit");
    anim->set_int("combo", 3);
    frames(10);
    anim->game_object().set_active(false);
    anim->game_object().set_active(true);
    EXPECT_EQ(anim->current_state(), "idle");
    EXPECT_EQ(anim->state_time(), 0.0);
    EXPECT_EQ(anim->get_int("combo"), 0);

    // With this set, the same off and on keeps "attack" instead of going back to "idle".
    anim->set_keep_state_on_disable(true);
    anim->play("attack");
    anim->game_object().set_active(false);
    anim->game_object().set_active(true);
    EXPECT_EQ(anim->current_state(), "attack");
}

TEST_F(AnimatorTest, Parameters) {
    anim->set_bool("grounded", true);
    anim->set_float("speed", 2.5f);
    // This value has no exact float form (the nearest is 123456792), so the check fails if
    // integers pass through a float.
    anim->set_int("big", 123456789);
    anim->set_trigger("hit");
    EXPECT_TRUE(anim->get_bool("grounded"));
    EXPECT_EQ(anim->get_float("speed"), 2.5f);
    EXPECT_EQ(anim->get_int("big"), 123456789);
    EXPECT_TRUE(anim->consume_trigger("hit"));
    // Consuming a trigger clears it, so a second read finds nothing.
    EXPECT_FALSE(anim->consume_trigger("hit"));
    EXPECT_FALSE(anim->get_bool("missing"));
}

}  // namespace
