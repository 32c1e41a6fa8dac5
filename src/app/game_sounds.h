#pragma once
// The game's sound effects, synthesised at start-up and added to the audio library by name, so a
// device backend converts each one once, before the first frame. The names are what game code
// plays (engine.audio().play("coin"), AudioPlayer::play_one_shot("merge")).
#include <span>
#include <string_view>

namespace zg {

class AudioSystem;

namespace game_sounds {
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kThrow = "throw";
inline constexpr std::string_view kMerge = "merge";
inline constexpr std::string_view kExplosion = "explosion";
inline constexpr std::string_view kDeath = "death";
inline constexpr std::string_view kWheelTick = "wheel_tick";
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kLose = "lose";
}  // namespace game_sounds

// Every name above.
std::span<const std::string_view> game_sound_names();
void add_game_sounds(AudioSystem& audio);

}  // namespace zg
