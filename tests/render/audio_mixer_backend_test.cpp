// The SDL_mixer backend on SDL's dummy audio driver (which consumes sound in real time, as a
// device does, without any hardware): clips converted once into the device's format, channels
// with their own volumes, mute, channel choice; and the fall-back to a silent backend, said in
// exactly one log line, when no device opens.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/GameSounds.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/audio/sound_recipes.h"
#include "platform/log.h"
#include "render/audio/audio_device_opener.h"
#include "render/audio/audio_mixer_backend.h"
#include "support/scoped_env.h"

namespace zg {
namespace {

using zg::testing::ScopedEnv;

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        set_log_sink([](LogLevel, std::string_view text,
                        void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(text); },
                     this);
    }
    ~LogCapture() { set_log_sink(nullptr, nullptr); }
};

// Waits (up to two seconds of real time) for the device to finish a channel.
bool finishes(const AudioBackend& b, int channel) {
    for (int i = 0; i < 200 && b.is_playing(channel); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !b.is_playing(channel);
}

class MixerOnDummy : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = MixerAudioBackend::open(error, 4);
        ASSERT_TRUE(backend) << error;
    }
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<MixerAudioBackend> backend;
};

TEST_F(MixerOnDummy, ClipsAreConvertedOnceAndPlayOnTheirChannels) {
    EXPECT_EQ(backend->driver(), "dummy");
    EXPECT_EQ(backend->channel_count(), 4);
    const AudioClip click = sounds::click("click");
    const AudioClip coin = sounds::coin("coin");
    backend->prepare(click);
    backend->prepare(coin);
    // 16-bit samples for every speaker, at the device's rate.
    const double bytes_per_second = backend->frequency() * backend->speaker_count() * 2.0;
    EXPECT_NEAR(double(backend->prepared_bytes(coin)), coin.duration() * bytes_per_second, bytes_per_second * 0.01);
    EXPECT_EQ(backend->prepared_count(), 2u);

    const int a = backend->play(coin, 0.5f);
    const int b = backend->play(click, 1.0f);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b) << "a busy channel is not handed out again";
    EXPECT_NEAR(backend->channel_volume(a), 0.5f, 0.01f);
    EXPECT_NEAR(backend->channel_volume(b), 1.0f, 0.01f);
    EXPECT_TRUE(backend->is_playing(a));
    // On its own channel a clip cuts what was there.
    EXPECT_EQ(backend->play(click, 0.25f, a), a);
    EXPECT_NEAR(backend->channel_volume(a), 0.25f, 0.01f);
    EXPECT_TRUE(finishes(*backend, a));
    EXPECT_TRUE(finishes(*backend, b));

    // Every channel busy: nothing plays.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(backend->play(coin, 1.0f), i);
    EXPECT_EQ(backend->play(coin, 1.0f), -1);
    backend->stop(2);
    EXPECT_FALSE(backend->is_playing(2));
    EXPECT_EQ(backend->play(coin, 1.0f), 2);
    EXPECT_EQ(backend->play(coin, 1.0f, 9), -1) << "no such channel";
    backend->stop_all();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(backend->is_playing(i));
}

TEST_F(MixerOnDummy, MutingSilencesAndRefuses) {
    const AudioClip coin = sounds::coin("coin");
    backend->prepare(coin);
    const int c = backend->play(coin, 1.0f);
    ASSERT_GE(c, 0);
    backend->set_muted(true);
    EXPECT_FALSE(backend->is_playing(c));
    EXPECT_EQ(backend->play(coin, 1.0f), -1);
    backend->set_muted(false);
    EXPECT_GE(backend->play(coin, 1.0f), 0);
}

TEST_F(MixerOnDummy, TheLibraryIsPreparedWhenTheBackendArrivesAndWhenAClipIsReplaced) {
    LogCapture log;
    Time time;
    AudioSystem audio(std::make_unique<HeadlessAudioBackend>(time));
    RegisterGameSounds(audio);
    audio.set_muted(true);
    MixerAudioBackend* mixer = backend.get();
    audio.set_backend(std::move(backend));
    EXPECT_EQ(mixer->prepared_count(), kGameSoundNames.size());
    EXPECT_TRUE(mixer->muted()) << "the player's sound setting carries over";
    audio.set_muted(false);
    for (std::string_view name : kGameSoundNames) {
        const AudioClip* clip = audio.find_clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(mixer->prepared_bytes(*clip), 0u) << name;
    }

    const AudioClip* click = audio.find_clip("click");
    const size_t before = mixer->prepared_bytes(*click);
    audio.add_clip(sounds::explosion("click"));  // same name, a longer sound
    EXPECT_GT(mixer->prepared_bytes(*click), before * 10);
    EXPECT_GE(audio.play("click"), 0);

    // A clip that never joined the library still plays, converted for the play, and says so once.
    const AudioClip stray = sounds::click("stray");
    EXPECT_GE(mixer->play(stray, 1.0f), 0);
    EXPECT_GE(mixer->play(stray, 1.0f), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"stray\" is not in the audio library"), std::string::npos) << log.lines[0];
}

TEST(MixerDevice, OneAtATimeAndSilentWhenNoneOpens) {
    ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
    Time time;
    {
        std::string error;
        auto first = MixerAudioBackend::open(error);
        ASSERT_TRUE(first) << error;
        EXPECT_FALSE(MixerAudioBackend::open(error));
        EXPECT_EQ(error, "a sound device is already open");
    }
    {
        LogCapture log;
        auto device = open_device_audio(time);
        EXPECT_TRUE(dynamic_cast<MixerAudioBackend*>(device.get()));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    ScopedEnv none("SDL_AUDIODRIVER", "no_such_driver");
    LogCapture log;
    auto silent = open_device_audio(time);
    ASSERT_TRUE(dynamic_cast<HeadlessAudioBackend*>(silent.get()));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no sound device could be opened"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("plays silently"), std::string::npos) << log.lines[0];
    // Silent, but it keeps time as a device would.
    const AudioClip coin = sounds::coin("coin");
    const int c = silent->play(coin, 1.0f);
    EXPECT_TRUE(silent->is_playing(c));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open leaves SDL's audio stopped";
}

// The program's way: opened on a worker thread, handed over by the main thread once it is done.
TEST(MixerDevice, OpenedOffTheMainThreadAndHandedOverOnce) {
    struct Case {
        const char* driver;
        bool opens;
        const char* said;
    };
    const Case cases[] = {{"dummy", true, "audio: dummy device"}, {"no_such_driver", false, "plays silently"}};
    for (const Case& c : cases) {
        ScopedEnv env("SDL_AUDIODRIVER", c.driver);
        Time time;
        AudioSystem audio(std::make_unique<HeadlessAudioBackend>(time));
        RegisterGameSounds(audio);
        LogCapture log;
        AudioDeviceOpener opener;
        opener.wait();
        EXPECT_TRUE(log.lines.empty()) << "the worker logs nothing itself";
        EXPECT_TRUE(opener.install_when_ready(audio));
        EXPECT_TRUE(opener.install_when_ready(audio));
        auto* mixer = dynamic_cast<MixerAudioBackend*>(&audio.backend());
        EXPECT_EQ(mixer != nullptr, c.opens) << c.driver;
        if (mixer) {
            EXPECT_EQ(mixer->prepared_count(), kGameSoundNames.size());
        }
        ASSERT_EQ(log.lines.size(), 1u) << c.driver;
        EXPECT_NE(log.lines[0].find(c.said), std::string::npos) << log.lines[0];
    }
}

// The program leaves SDL's audio driver to its exit, so that the exit does not wait for the
// driver's own threads: a backend that goes still closes its device (the sound stops, the next
// open works), only the audio subsystem and the event queue stay up, and the process then ends as
// usual. The choice holds for the whole process, so it is made in a child of this test program.
TEST(MixerDeviceDeathTest, LeftToTheProcessExitTheDeviceStillClosesAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
    const auto fail = [](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        std::exit(1);
    };
    EXPECT_EXIT(
        {
            std::string error;
            if (!MixerAudioBackend::open(error)) fail("no dummy device");
            if (SDL_WasInit(SDL_INIT_AUDIO)) fail("by default the backend stops SDL's audio when it goes");
            leave_audio_driver_to_process_exit();
            auto backend = MixerAudioBackend::open(error);
            if (!backend) fail("no dummy device once the driver is left to the exit");
            const AudioClip coin = sounds::coin("coin");
            if (backend->play(coin, 1.0f) < 0) fail("nothing played");
            backend.reset();
            if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) fail("the device is still open");
            if (!SDL_WasInit(SDL_INIT_AUDIO) || !SDL_WasInit(SDL_INIT_EVENTS)) fail("SDL's audio was stopped");
            if (!MixerAudioBackend::open(error)) fail("a device cannot be opened again");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zg
