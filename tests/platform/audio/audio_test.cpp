// The audio library, the headless backend's record and the players on scene objects.
#include <gtest/gtest.h>

#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/engine.h"

using namespace zg;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class AudioTest : public ::testing::Test {
protected:
    // Three frames run first, so a sound played at the start of a test is recorded with frame 3.
    // The clips last 30 frames (0.5 s) and 3 frames (0.05 s).
    AudioTest() {
        frames(3);
        half_second = &audio().add_clip(synth::make_clip("half", synth::tone(440, 0.5f)));
        tick = &audio().add_clip(synth::make_clip("tick", synth::tone(2000, 0.05f)));
        player = engine.create("speaker")->add_component<AudioPlayer>();
    }
    AudioSystem& audio() { return engine.audio(); }
    // The cast to a reference throws std::bad_cast if another backend has been installed, so call
    // this only while the headless one is in place.
    HeadlessAudioBackend& backend() { return dynamic_cast<HeadlessAudioBackend&>(audio().backend()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }

    Engine engine;
    // These point into the audio system's library and stay good when a clip of the same name is
    // added again, since the clip is replaced in place.
    const AudioClip* half_second = nullptr;
    const AudioClip* tick = nullptr;
    AudioPlayer* player = nullptr;
};

TEST_F(AudioTest, TheHeadlessBackendRecordsWhatWasPlayedAndWhen) {
    audio().set_master_volume(0.5f);
    EXPECT_GE(audio().play("half", 0.8f), 0);
    frames(2);
    player->set_volume(0.5f);
    player->play_one_shot(*tick, 0.5f);
    // An unknown name gives -1 and leaves no entry, which is why the history below holds two
    // sounds and not three.
    EXPECT_EQ(audio().play("no such clip"), -1);

    const std::vector<PlayedSound> played = backend().history();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "half");
    // Volumes are recorded as heard: 0.8 x master 0.5 = 0.4.
    EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
    EXPECT_EQ(played[0].frame, 3u);
    EXPECT_EQ(played[1].clip, "tick");
    EXPECT_FLOAT_EQ(played[1].volume, 0.125f);  // player 0.5 x one-shot 0.5 x master 0.5
    // Two frames after the first sound, at frame 3 + 2. The "half" clip is still sounding then, so
    // the second sound needs a channel of its own.
    EXPECT_EQ(played[1].frame, 5u);
    EXPECT_DOUBLE_EQ(played[1].time, engine.time().unscaled_time);
    EXPECT_NE(played[0].channel, played[1].channel);
}

TEST_F(AudioTest, TheHistoryKeepsTheLatestSounds) {
    // Ten more than the history can hold, so the oldest entries have to go while the play count
    // still reaches n.
    const size_t n = HeadlessAudioBackend::kHistorySize + 10;
    for (size_t i = 0; i < n; ++i) {
        audio().play(*tick);
        audio().stop_all();  // keep a channel free
    }
    const std::vector<PlayedSound> played = backend().history();
    EXPECT_EQ(played.size(), HeadlessAudioBackend::kHistorySize);
    EXPECT_EQ(backend().play_count(), n);
    EXPECT_EQ(backend().last()->clip, "tick");
}

TEST_F(AudioTest, MutedPlayersAndAMutedGamePlayNothing) {
    player->set_mute(true);
    player->set_clip(half_second);
    player->play();
    player->play_one_shot(*tick);
    EXPECT_FALSE(player->is_playing());
    // A play refused by the mute is not counted at all, rather than recorded at volume 0.
    EXPECT_EQ(backend().play_count(), 0u);

    player->set_mute(false);
    player->play();
    EXPECT_TRUE(player->is_playing());
    player->set_mute(true);  // silences what it was playing
    EXPECT_FALSE(player->is_playing());

    player->set_mute(false);
    audio().set_muted(true);
    player->play_one_shot(*tick);
    EXPECT_FALSE(player->is_playing());
    // The one counted play is the one made while neither the player nor the game was muted.
    EXPECT_EQ(backend().play_count(), 1u);
}

TEST_F(AudioTest, APlayerPlaysForItsClipsLengthOnRealTime) {
    engine.set_time_scale(0.25f);  // slow motion does not stretch sounds
    player->play_one_shot(*half_second);
    int frames_playing = 0;
    // The limit of 100 keeps a player that never ends from hanging the test. Stretched by the time
    // scale, the clip would take 120 frames instead of 30.
    while (player->is_playing() && frames_playing < 100) {
        frames(1);
        ++frames_playing;
    }
    EXPECT_EQ(frames_playing, 30);
}

TEST_F(AudioTest, ReplayingTheOwnClipRestartsItOnItsChannel) {
    player->set_clip(half_second);
    player->play();
    frames(20);
    // Replaying at frame 20 starts the half second again, so the clip ends 30 frames from here.
    // Both plays are recorded on the same channel, so a restart does not take up a second one.
    player->play();
    const auto played = backend().history();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].channel, played[1].channel);
    frames(29);
    EXPECT_TRUE(player->is_playing());
    frames(1);
    EXPECT_FALSE(player->is_playing());
}

TEST_F(AudioTest, StoppingOrDisablingAPlayerSilencesIt) {
    player->play_one_shot(*half_second);
    // The channel comes from the record, so the silence can be checked in the audio system as well
    // as on the player.
    const int channel = backend().last()->channel;
    player->stop();
    EXPECT_FALSE(player->is_playing());
    EXPECT_FALSE(audio().is_playing(channel));

    player->play_one_shot(*half_second);
    player->game_object().set_active(false);
    EXPECT_FALSE(audio().is_playing(backend().last()->channel));
    player->play_one_shot(*tick);  // an inactive player plays nothing
    // Two one-shots went through; the third, on the inactive object, left no record.
    EXPECT_EQ(backend().play_count(), 2u);
}

TEST_F(AudioTest, EveryChannelBusyMeansNothingPlays) {
    // Free channels are handed out from the lowest number up, so sound i lands on channel i until
    // none is left and the result is -1.
    for (int i = 0; i < HeadlessAudioBackend::kDefaultChannels; ++i) ASSERT_EQ(audio().play(*half_second), i);
    EXPECT_EQ(audio().play(*tick), -1);
    // 30 frames are the clip's whole 0.5 s, which frees the channels, and the next sound gets
    // channel 0 again.
    frames(30);  // all of them end
    EXPECT_EQ(audio().play(*tick), 0);
}

TEST_F(AudioTest, ReplacingAClipKeepsReferencesToIt) {
    player->set_clip(tick);
    // Adding a clip under a known name overwrites it at the same address: the count stays at 2,
    // and the player that was given the old 0.05 s clip now sees 0.2 s.
    const AudioClip& replaced = audio().add_clip(synth::make_clip("tick", synth::tone(1000, 0.2f)));
    EXPECT_EQ(&replaced, tick);
    EXPECT_EQ(audio().clip_count(), 2u);
    EXPECT_FLOAT_EQ(player->clip()->duration(), 0.2f);
}

// A silent backend that only counts the clips it is asked to prepare and remembers the mute flag;
// nothing ever sounds on it.
class CountingBackend final : public AudioBackend {
public:
    int play(const AudioClip&, float, int) override { return muted_ ? -1 : 0; }
    void prepare(const AudioClip&) override { ++prepared; }
    void stop(int) override {}
    void stop_all() override {}
    bool is_playing(int) const override { return false; }
    void set_muted(bool m) override { muted_ = m; }
    bool muted() const override { return muted_; }
    int channel_count() const override { return 1; }
    int prepared = 0;

private:
    bool muted_ = false;
};

TEST_F(AudioTest, ANewBackendGetsTheLibraryAndTheMuteSetting) {
    audio().set_muted(true);
    auto fresh = std::make_unique<CountingBackend>();
    // The pointer is taken before the move, because the audio system owns the backend afterwards
    // and fresh is empty.
    CountingBackend* raw = fresh.get();
    audio().set_backend(std::move(fresh));
    // The two clips the fixture added were handed to the new backend when it was set, without
    // being added again.
    EXPECT_EQ(raw->prepared, 2);
    EXPECT_TRUE(audio().muted());
}

}  // namespace
