/*
 * Builds each effect as a buffer of samples, layers or scales it with the synth calls, then moves
 * buffer and name into make_clip, keeping no state between calls.
 */
#include "platform/audio/sound_recipes.h"

namespace zg::sounds {

using namespace synth;

AudioClip click(std::string name) {
    Samples s = tone(2000.0f, kClickSeconds, Wave::Square, 0.35f);
    mix(s, noise(kClickSeconds, 3, 0.15f));
    shape(s, {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.025f});
    return make_clip(std::move(name), std::move(s));
}

AudioClip coin(std::string name) {
    // These two lengths must add up to kCoinSeconds, which this code doesn't read, so change both
    // together.
    const Note notes[] = {{note_hz(14), 0.08f}, {note_hz(19), 0.30f}};  // B5 then E6
    Samples s = melody(notes, Wave::Square, {.attack = 0.002f, .decay = 0.05f, .sustain = 0.7f, .release = 0.06f});
    gain(s, 0.4f);
    return make_clip(std::move(name), std::move(s));
}

AudioClip jingle(std::string name, std::span<const Note> notes) {
    Samples s = melody(notes, Wave::Square, {.attack = 0.005f, .decay = 0.04f, .sustain = 0.6f, .release = 0.04f});
    gain(s, 0.35f);
    return make_clip(std::move(name), std::move(s));
}

AudioClip explosion(std::string name, uint32_t seed) {
    Samples s = noise(kExplosionSeconds, seed, 0.9f);
    low_pass(s, 900.0f);
    gain(s, 2.5f);  // the filter takes most of the noise's energy away
    // The thump is given the noise's own length, so neither layer outlasts the other.
    mix(s, sweep(120.0f, 35.0f, kExplosionSeconds, Wave::Sine, 0.6f));
    shape(s, {.attack = 0.004f, .decay = 0.25f, .sustain = 0.45f, .release = 0.6f});
    return make_clip(std::move(name), std::move(s));
}

}  // namespace zg::sounds
