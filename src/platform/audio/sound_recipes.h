#pragma once
// Ready-made effects built from clip_synth.h, for the game's start-up to name and add to the
// audio library. Each one's length is fixed (given below) so timed feedback can rely on it.
#include <span>
#include <string>

#include "platform/audio/clip_synth.h"

namespace zg::sounds {

inline constexpr float kClickSeconds = 0.03f;
inline constexpr float kCoinSeconds = 0.38f;  // two notes: 0.08 + 0.30
inline constexpr float kExplosionSeconds = 0.9f;

// A short tick for buttons.
AudioClip click(std::string name);
// A bright two-note pickup.
AudioClip coin(std::string name);
// A tune of square-wave notes, lasting the sum of the notes' lengths.
AudioClip jingle(std::string name, std::span<const synth::Note> notes);
// A rumble of filtered noise over a falling thump.
AudioClip explosion(std::string name, uint32_t seed = 7);

}  // namespace zg::sounds
