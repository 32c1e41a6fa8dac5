#pragma once
// Every key the game keeps in the player's settings store. Each has one form (integer or text)
// and is never read in the other.
#include <string_view>

namespace pref_key {
inline constexpr std::string_view level_unlock = "level_unlock";                      // int, 0
inline constexpr std::string_view long_coin = "long_coin";                            // text, "0"
inline constexpr std::string_view gem = "gem";                                        // int, 0
inline constexpr std::string_view animal_level = "animal_level";                      // int, 1
inline constexpr std::string_view human_level = "human_level";                        // int, 1
inline constexpr std::string_view animal_spawn_count = "animal_spawn_count";          // int, 0
inline constexpr std::string_view human_spawn_count = "human_spawn_count";            // int, 0
inline constexpr std::string_view current_team = "current_team";                      // text, ""
inline constexpr std::string_view play_bonus_level_count = "play_bonus_level_count";  // int, 0
inline constexpr std::string_view key_count = "key_count";                            // int, 0
inline constexpr std::string_view login_day = "login_day";                            // int, -1
inline constexpr std::string_view day_count_from_install = "day_count_from_install";  // int, -1
inline constexpr std::string_view day_claimed = "day_claimed";                        // int, -1
inline constexpr std::string_view login_time = "login_time";                          // text, now
inline constexpr std::string_view sound = "sound";                                    // int, 1
inline constexpr std::string_view music = "music";                                    // int, 1
inline constexpr std::string_view rate_use = "rate_use";                              // int, 0
inline constexpr std::string_view ads_count = "ads_count";                            // int, 0
// Where a saved team that could not be read in full is kept, untouched, before the battle
// controller writes the army it could restore over "current_team".
inline constexpr std::string_view current_team_unreadable = "current_team_unreadable";  // text
}  // namespace pref_key
