// SoundControl: the players take requests in strict turn; the sound switch silences them.
#include <gtest/gtest.h>

#include "core/pref_data.h"
#include "framework/GameSounds.h"
#include "framework/SoundControl.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/engine.h"
#include "platform/store/key_value_store.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// One SoundControl with three players. The array keeps them in the order in which they are given
// to sound_sources, so players[0] has the first turn.
struct SoundTest : ::testing::Test {
    zg::Engine engine;
    SoundControl* sound = nullptr;
    zg::AudioPlayer* players[3] = {};

    void SetUp() override {
        RegisterGameSounds(engine.audio());
        zg::GameObject* o = engine.create("SoundControl");
        // The reference to the pointer makes the loop fill the array itself; a plain pointer would
        // be a copy and leave the slots null.
        for (auto*& p : players) p = o->add_component<zg::AudioPlayer>();
        {
            // The component is added and given its players and clips inside one scope, so its
            // setup is complete before the first step.
            zg::Engine::BuildScope scope(engine);
            sound = o->add_component<SoundControl>();
            for (auto* p : players) sound->sound_sources.push_back(p);
            sound->AssignClips(engine.audio());
        }
        engine.step(kFrame);
    }
    // The cast to a reference throws if the engine runs on another backend, so a wrong setup fails
    // at once.
    zg::HeadlessAudioBackend& backend() { return dynamic_cast<zg::HeadlessAudioBackend&>(engine.audio().backend()); }
};

TEST_F(SoundTest, EveryNamedClipIsSynthesisedAndAssigned) {
    for (std::string_view name : kGameSoundNames) {
        const zg::AudioClip* clip = engine.audio().find_clip(name);
        // An ASSERT, because the next check dereferences the clip.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->duration(), 0.0f) << name;
    }
    EXPECT_EQ(sound->runAllyDie, engine.audio().find_clip("runAllyDie"));
    EXPECT_EQ(sound->click, engine.audio().find_clip("click"));
}

TEST_F(SoundTest, RequestsGoToThePlayersInStrictTurnAndKeepTheirVolume) {
    EXPECT_EQ(SoundControl::instance(), sound);
    sound->PlayShot(sound->win, 0.1f);
    sound->PlayShot(sound->win, 0.2f);
    sound->PlayShot(sound->win, 0.3f);
    // Turns go 1, 2, 3, 1 even if the player is still busy, so the volume of 0.1 gives way to 0.4.
    sound->PlayShot(sound->click, 0.4f);  // overlaps the first on player 1
    EXPECT_FLOAT_EQ(players[0]->volume(), 0.4f);
    EXPECT_FLOAT_EQ(players[1]->volume(), 0.2f);
    EXPECT_FLOAT_EQ(players[2]->volume(), 0.3f);
    EXPECT_EQ(backend().play_count(), 4u);
    EXPECT_TRUE(players[0]->is_playing());

    sound->PlayShot(nullptr, 1.0f);  // an absent clip is skipped and keeps the turn
    // The click was on player 1, so player 2 is next; its volume goes from 0.2 to 0.5.
    sound->PlayShot(sound->die, 0.5f);
    EXPECT_FLOAT_EQ(players[1]->volume(), 0.5f);
}

TEST_F(SoundTest, WithSoundOffNothingPlaysAndTheTurnStays) {
    // PlayShot heeds the stored switch by itself; ChangeSoundVolume is not called in this test.
    PrefData(engine).set_sound(0);
    sound->PlayShot(sound->win, 0.7f);
    EXPECT_EQ(backend().play_count(), 0u);
    PrefData(engine).set_sound(1);
    sound->PlayShot(sound->win, 0.6f);
    EXPECT_FLOAT_EQ(players[0]->volume(), 0.6f);  // player 1 still had the turn
    // Still the starting volume. Had the silent request used up a turn, the 0.6 would have landed
    // here.
    EXPECT_FLOAT_EQ(players[1]->volume(), 1.0f);
}

TEST_F(SoundTest, ChangeSoundVolumeMutesAndUnmutesThePlayersFromTheStoredSwitch) {
    sound->PlayShot(sound->win, 1.0f);
    ASSERT_TRUE(players[0]->is_playing());
    // Written straight to the store, so ChangeSoundVolume has to read the switch afresh.
    engine.store().set_int("sound", 0);
    sound->ChangeSoundVolume();
    for (auto* p : players) EXPECT_TRUE(p->mute());
    EXPECT_FALSE(players[0]->is_playing());  // what was playing is silenced
    engine.store().set_int("sound", 1);
    sound->ChangeSoundVolume();
    for (auto* p : players) EXPECT_FALSE(p->mute());
}

TEST_F(SoundTest, ASecondSoundControlGivesWayToTheLiveOne) {
    zg::GameObject* other = engine.create("SoundControl2");
    other->add_component<SoundControl>();
    // Checked before any step: the newcomer gives way as soon as it is added.
    EXPECT_TRUE(other->destroy_pending());
    engine.step(kFrame);
    EXPECT_EQ(SoundControl::instance(), sound);
    engine.destroy(&sound->game_object());
    engine.step(kFrame);
    EXPECT_EQ(SoundControl::instance(), nullptr);
}

}  // namespace
