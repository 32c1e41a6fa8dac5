/*
 * Builds sounds as plain float buffers: generators return a new one, shape(), low_pass() and
 * gain() change one in place, and append() and mix() combine two. Lengths in seconds go through
 * sample_count(), so equal durations give equal sizes. Sums may leave -1..1 along the way; the
 * AudioClip made by make_clip() clamps them at the end.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zg::synth {
namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// `phase` in cycles (0..1).
float wave_at(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back to -1.
        case Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::Saw: return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

// Accumulating the phase (rather than computing hz * t) keeps a sweep free of clicks.
template <class Hz>
Samples oscillate(size_t n, Wave wave, float amplitude, Hz hz_at) {
    Samples out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        out[i] = amplitude * wave_at(wave, static_cast<float>(phase));
        // Advances after the sample is written, so a wave starts at phase 0; at 441 Hz each step
        // is 0.01 of a cycle.
        phase += hz_at(i) / kRate;
        // Drops whole cycles, as wave_at() expects a phase within one: 1.25 becomes 0.25.
        phase -= std::floor(phase);
    }
    return out;
}

}  // namespace

size_t sample_count(float seconds) {
    // The negated test also turns NaN into 0 samples.
    if (!(seconds > 0)) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * AudioClip::kSampleRate));
}

// Twelve semitones double the pitch: 12 gives 880 Hz, -12 gives 220 Hz.
float note_hz(int semitones_from_a4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones_from_a4) / 12.0f); }

Samples silence(float seconds) { return Samples(sample_count(seconds), 0.0f); }

Samples tone(float hz, float seconds, Wave wave, float amplitude) {
    return oscillate(sample_count(seconds), wave, amplitude, [hz](size_t) { return hz; });
}

Samples sweep(float from_hz, float to_hz, float seconds, Wave wave, float amplitude) {
    const size_t n = sample_count(seconds);
    // Both ends are held at 1 Hz or more, because the ratio below needs a nonzero divisor and a
    // positive base for pow().
    from_hz = std::max(from_hz, 1.0f);
    to_hz = std::max(to_hz, 1.0f);
    const double ratio = static_cast<double>(to_hz) / from_hz;
    // Index of the last sample, where the exponent reaches 1 and the glide arrives at to_hz; 1
    // avoids 0 / 0 for a single sample.
    const double last = n > 1 ? static_cast<double>(n - 1) : 1.0;
    return oscillate(n, wave, amplitude,
                     [=](size_t i) { return from_hz * std::pow(ratio, static_cast<double>(i) / last); });
}

Samples noise(float seconds, uint32_t seed, float amplitude) {
    Samples out(sample_count(seconds));
    // Xorshift can never leave state 0, so a zero seed is replaced.
    uint32_t state = seed ? seed : 0x9E3779B9u;
    for (float& s : out) {
        state ^= state << 13;  // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        s = amplitude * (static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f);
    }
    return out;
}

void shape(Samples& samples, const Envelope& e) {
    const size_t n = samples.size();
    const size_t attack = sample_count(e.attack);
    const size_t decay = sample_count(e.decay);
    // Cut to the buffer's length, or n - release would wrap around below zero.
    const size_t release = std::min(sample_count(e.release), n);
    const size_t release_start = n - release;
    // The level before any release. A zero attack or decay makes its branch unreachable, so
    // neither division is by zero. With both at 100 samples and sustain 0.5, sample 150 gets 0.75.
    auto held = [&](size_t i) {
        if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
        if (i < attack + decay)
            return 1.0f - (1.0f - e.sustain) * static_cast<float>(i - attack) / static_cast<float>(decay);
        return e.sustain;
    };
    // The release falls to silence from wherever the envelope stands when it begins.
    const float release_from = held(release_start);
    for (size_t i = 0; i < n; ++i) {
        // The + 1 brings the last sample to exactly 0: a release of 4 samples scales by 0.75, 0.5,
        // 0.25, 0.
        const float level = i < release_start ? held(i)
                                              : release_from * (1.0f - static_cast<float>(i - release_start + 1) /
                                                                           static_cast<float>(release));
        samples[i] *= level;
    }
}

void low_pass(Samples& samples, float cutoff_hz) {
    if (samples.empty() || !(cutoff_hz > 0)) return;
    const float rc = 1.0f / (kTwoPi * cutoff_hz);
    const float dt = 1.0f / kRate;
    // The share of the gap to the input closed at each sample, between 0 and 1; a lower cutoff
    // makes it smaller and the result duller.
    const float alpha = dt / (rc + dt);
    float y = 0;
    for (float& s : samples) {
        y += alpha * (s - y);
        s = y;
    }
}

void gain(Samples& samples, float factor) {
    for (float& s : samples) s *= factor;
}

void append(Samples& to, const Samples& more) { to.insert(to.end(), more.begin(), more.end()); }

void mix(Samples& into, const Samples& more, float at_seconds) {
    const size_t at = sample_count(at_seconds);
    // Grows only when needed: 441 samples mixed at 0.01 s into a buffer of 441 make it 882 long.
    if (into.size() < at + more.size()) into.resize(at + more.size(), 0.0f);
    for (size_t i = 0; i < more.size(); ++i) into[at + i] += more[i];
}

Samples melody(std::span<const Note> notes, Wave wave, const Envelope& each) {
    Samples out;
    for (const Note& note : notes) {
        Samples part = note.hz > 0 ? tone(note.hz, note.seconds, wave) : silence(note.seconds);
        if (note.hz > 0) shape(part, each);
        append(out, part);
    }
    return out;
}

AudioClip make_clip(std::string name, Samples samples) { return AudioClip(std::move(name), std::move(samples)); }

}  // namespace zg::synth
