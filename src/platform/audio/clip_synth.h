#pragma once
// Building blocks for the game's sound effects, made at start-up: tones, pitch sweeps and noise,
// shaped by envelopes and filters, then joined and mixed. All lengths are in seconds and become
// round(seconds * 44100) samples; nothing here is random unless seeded, so a clip is the same on
// every run.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zg::synth {

using Samples = std::vector<float>;

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain is a level 0..1 held between decay and release.
// The release ends at the last sample of the buffer it shapes.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.05f;
};

struct Note {
    float hz;  // 0 for a rest
    float seconds;
};

size_t sample_count(float seconds);
// The frequency `semitones` above (or below) A4 = 440 Hz.
float note_hz(int semitones_from_a4);

Samples silence(float seconds);
Samples tone(float hz, float seconds, Wave wave = Wave::Sine, float amplitude = 1.0f);
// The pitch glides exponentially (evenly in musical terms) from `from_hz` to `to_hz`.
Samples sweep(float from_hz, float to_hz, float seconds, Wave wave = Wave::Sine, float amplitude = 1.0f);
// White noise from a seeded generator of its own (the game's random source is left alone).
Samples noise(float seconds, uint32_t seed = 1, float amplitude = 1.0f);

void shape(Samples& samples, const Envelope& envelope);
// One-pole low-pass: dulls noise into rumble.
void low_pass(Samples& samples, float cutoff_hz);
void gain(Samples& samples, float factor);
void append(Samples& to, const Samples& more);
// Adds `more` into `into` starting at `at_seconds`, lengthening `into` when needed.
void mix(Samples& into, const Samples& more, float at_seconds = 0.0f);
// A melody: each note a shaped tone (rests are silence), one after another.
Samples melody(std::span<const Note> notes, Wave wave, const Envelope& each);

AudioClip make_clip(std::string name, Samples samples);

}  // namespace zg::synth
