// Synthesised clips: their lengths, pitch and shape.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/clip_synth.h"
#include "platform/audio/sound_recipes.h"

using namespace zg;
using namespace zg::synth;

namespace {

// Upward zero crossings per second: the pitch of a plain periodic wave.
float pitch_of(const Samples& s, size_t from, size_t count) {
    int crossings = 0;
    // Each sample is compared with the one before it, so the loop starts at from + 1; from + count
    // must not go past the end of the samples.
    for (size_t i = from + 1; i < from + count; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    // The count covers count / kSampleRate seconds, so dividing by that time gives crossings per
    // second.
    return static_cast<float>(crossings) * AudioClip::kSampleRate / static_cast<float>(count);
}

TEST(ClipSynth, LengthsAreRoundedToWholeSamples) {
    struct Case {
        const char* what;
        Samples samples;
        size_t expected;
    };
    // At 44100 samples a second, 0.25 s is 11025 samples and 1/3 s is 14700. Zero and negative
    // lengths give empty clips instead of failing.
    const Case cases[] = {
        {"tone 0.1 s", tone(440, 0.1f), 4410}, {"sweep 0.25 s", sweep(200, 800, 0.25f), 11025},
        {"noise 1 s", noise(1.0f), 44100},     {"silence 1/3 s", silence(1.0f / 3.0f), 14700},
        {"nothing", tone(440, 0.0f), 0},       {"negative", noise(-1.0f), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.samples.size(), c.expected) << c.what;
}

TEST(ClipSynth, TonesAndSweepsHaveTheirPitch) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        // 441 Hz fits 100 samples to a cycle. The tolerance of 2 covers a crossing lost at the
        // edge of the measured range.
        const Samples t = tone(441, 1.0f, wave);
        EXPECT_NEAR(pitch_of(t, 0, t.size()), 441, 2) << static_cast<int>(wave);
    }
    const Samples up = sweep(220, 880, 2.0f);
    // A tenth of a second at each end of the sweep. In so short a window one crossing more or less
    // shifts the result by 10 Hz, hence the wide tolerances.
    const size_t tenth = 4410;
    EXPECT_NEAR(pitch_of(up, 0, tenth), 227, 25);
    EXPECT_NEAR(pitch_of(up, up.size() - tenth, tenth), 855, 40);
}

TEST(ClipSynth, EnvelopeRisesFromAndFallsToSilence) {
    // Samples of constant 1 make the shaped result the envelope itself. The release takes the last
    // 0.1 s of the 0.5 s, from 0.4 s on, so at 0.45 s the level is half of the sustained 0.5.
    Samples s(sample_count(0.5f), 1.0f);
    shape(s, {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f});
    EXPECT_FLOAT_EQ(s.front(), 0.0f);
    EXPECT_NEAR(s[sample_count(0.05f)], 0.5f, 1e-3);   // half-way up the attack
    EXPECT_NEAR(s[sample_count(0.1f)], 1.0f, 1e-3);    // the peak
    EXPECT_NEAR(s[sample_count(0.3f)], 0.5f, 1e-3);    // sustained
    EXPECT_NEAR(s[sample_count(0.45f)], 0.25f, 1e-2);  // half-way down the release
    EXPECT_FLOAT_EQ(s.back(), 0.0f);
}

TEST(ClipSynth, NoiseIsRepeatableBySeed) {
    EXPECT_EQ(noise(0.1f, 5), noise(0.1f, 5));
    EXPECT_NE(noise(0.1f, 5), noise(0.1f, 6));
}

TEST(ClipSynth, MixLengthensAndClipsAreLimited) {
    Samples a = tone(440, 0.1f);
    // The second tone starts at 0.05 s, inside the first, and runs past its end: 2205 + 4410 =
    // 6615 samples. The offset is 22 whole cycles of 440 Hz, so the waves add up in phase.
    mix(a, tone(440, 0.1f), 0.05f);
    EXPECT_EQ(a.size(), sample_count(0.05f) + sample_count(0.1f));
    const AudioClip clip = make_clip("loud", a);  // overlapping halves reach 2.0
    EXPECT_LE(clip.peak(), 1.0f);
    EXPECT_FLOAT_EQ(clip.duration(), static_cast<float>(a.size()) / AudioClip::kSampleRate);
}

TEST(SoundRecipes, HaveTheirStatedLengthsAndStayInRange) {
    // The lengths add up to 0.1 + 0.05 + 0.1 + 0.25 = 0.5 s, the entry with frequency 0 included.
    const Note tune[] = {{note_hz(3), 0.1f}, {0, 0.05f}, {note_hz(7), 0.1f}, {note_hz(10), 0.25f}};
    struct Case {
        AudioClip clip;
        float seconds;
    };
    const Case cases[] = {
        {sounds::click("click"), sounds::kClickSeconds},
        {sounds::coin("coin"), sounds::kCoinSeconds},
        {sounds::explosion("boom"), sounds::kExplosionSeconds},
        {sounds::jingle("win", tune), 0.5f},
    };
    for (const Case& c : cases) {
        // One sample of difference is allowed, since lengths are rounded to whole samples.
        EXPECT_NEAR(c.clip.duration(), c.seconds, 1.0 / AudioClip::kSampleRate) << c.clip.name();
        EXPECT_GT(c.clip.peak(), 0.1f) << c.clip.name() << " is almost silent";
        EXPECT_LE(c.clip.peak(), 1.0f) << c.clip.name();
        // The last sample must be near zero, as a wave cut off at a higher level is heard as a
        // click.
        EXPECT_NEAR(c.clip.samples().back(), 0.0f, 1e-3) << c.clip.name() << " ends with a click";
    }
}

}  // namespace
