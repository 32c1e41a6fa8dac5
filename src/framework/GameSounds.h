#pragma once
// The game's sound effects, made in code at start-up and added to the audio library under the
// names SoundControl's clip fields carry ("click", "collect_coin", "win", ...).
#include <array>
#include <string_view>

namespace zg {
class AudioSystem;
}

inline constexpr std::array<std::string_view, 14> kGameSoundNames = {
    "click",       "bowing",   "collect_coin", "lose",       "win",      "newlevel",  "wheel",
    "start_level", "new_ally", "explosive",    "runAllyDie", "obsBreak", "objSwitch", "die",
};

// Adds (or replaces in place) every clip of kGameSoundNames.
void RegisterGameSounds(zg::AudioSystem& audio);
