// Particle effects: playing, stopping, and ending by themselves on the fixed frame time.
#include <gtest/gtest.h>

#include "platform/anim/particle_effect.h"
#include "platform/engine.h"

using namespace zg;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() { frames(5); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    // The object is switched off while the component is added and set up, so that waking and
    // enabling happen only at the last set_active, when play_on_awake already has its final value.
    ParticleEffect* effect(const char* name, GameObject* parent = nullptr, bool on_awake = false) {
        GameObject* o = engine.create(name, parent);
        o->set_active(false);
        auto* p = o->add_component<ParticleEffect>();
        p->set_play_on_awake(on_awake);
        o->set_active(true);
        return p;
    }
    Engine engine;
};

TEST_F(ParticleTest, ANonLoopingEffectStopsAfterItsDuration) {
    ParticleEffect* hit = effect("hit");
    EXPECT_FALSE(hit->is_playing());
    hit->set_duration(0.5f);
    hit->play();
    EXPECT_TRUE(hit->is_playing());
    // 29 frames are about 0.483 s, one frame short of the duration.
    frames(29);
    EXPECT_TRUE(hit->is_playing());
    EXPECT_NEAR(hit->time(), 29 * kDt, 1e-5f);
    frames(1);  // 0.5 s after play
    EXPECT_FALSE(hit->is_playing());
    // After the end the time rests exactly on the duration.
    EXPECT_EQ(hit->time(), 0.5f);

    // Playing again restarts it, even mid-play.
    hit->play();
    frames(20);
    hit->play();
    // 20 + 20 frames would pass the 30-frame duration; the effect still plays because the second
    // play set its time back to zero.
    frames(20);
    EXPECT_TRUE(hit->is_playing());
    hit->stop();
    EXPECT_FALSE(hit->is_playing());
}

TEST_F(ParticleTest, ALoopingEffectPlaysUntilStopped) {
    ParticleEffect* aura = effect("aura");
    aura->set_looping(true);
    aura->set_duration(1.0f);
    aura->play();
    // 150 frames are 2.5 s: the time within the 1 s loop wraps to 0.5, while the time since play
    // keeps the full 2.5.
    frames(150);
    EXPECT_TRUE(aura->is_playing());
    EXPECT_NEAR(aura->time(), 0.5f, 1e-4f);
    EXPECT_NEAR(aura->time_since_play(), 2.5f, 1e-4f);
    aura->stop();
    EXPECT_FALSE(aura->is_playing());
}

TEST_F(ParticleTest, GameTimeDrivesIt) {
    ParticleEffect* shield = effect("shield");
    shield->set_duration(1.0f);
    shield->play();
    frames(30);
    engine.set_time_scale(0.0f);
    // At scale 0 these 100 frames add nothing, so the effect is still half-way and needs 30 more
    // frames at scale 1 to end.
    frames(100);
    EXPECT_TRUE(shield->is_playing());
    engine.set_time_scale(1.0f);
    frames(30);
    EXPECT_FALSE(shield->is_playing());
}

TEST_F(ParticleTest, PlayOnAwakePlaysOnEveryEnable) {
    ParticleEffect* appear = effect("appear", nullptr, true);
    EXPECT_TRUE(appear->is_playing());
    // The duration is left at its default, which has to be shorter than 70 frames for this check
    // to hold.
    frames(70);
    EXPECT_FALSE(appear->is_playing());
    appear->game_object().set_active(false);
    appear->game_object().set_active(true);  // a pooled object handed out again
    EXPECT_TRUE(appear->is_playing());
    appear->game_object().set_active(false);
    EXPECT_FALSE(appear->is_playing());
    // The call is dropped and not remembered: with play on awake off, the next activation starts
    // nothing.
    appear->play();  // nothing on an inactive object
    appear->set_play_on_awake(false);
    appear->game_object().set_active(true);
    EXPECT_FALSE(appear->is_playing());
}

TEST_F(ParticleTest, NestedEffectsPlayAndStopTogether) {
    ParticleEffect* root = effect("explosion");
    ParticleEffect* sparks = effect("sparks", &root->game_object());
    ParticleEffect* smoke = effect("smoke", &root->game_object());
    // Only the smoke gets 2 s; the root and the sparks keep the default duration, so after 60
    // frames the root has ended and the smoke is half-way.
    smoke->set_duration(2.0f);
    root->play();
    EXPECT_TRUE(sparks->is_playing() && smoke->is_playing());
    frames(60);
    // Passing false asks about the root alone; by default the answer includes the effects below
    // it.
    EXPECT_FALSE(root->is_playing(false));
    EXPECT_TRUE(root->is_playing());  // the smoke still plays
    root->stop();
    EXPECT_FALSE(smoke->is_playing());
    // Playing a child does not start its parent, yet the parent reports playing because of the
    // child.
    sparks->play();
    EXPECT_FALSE(root->is_playing(false));
    EXPECT_TRUE(root->is_playing());
}

}  // namespace
