#pragma once
// Every key the game keeps in the player's settings store, and what each stored number may hold.
// Each key has one form (integer or text) and is never read in the other.
#include <cstdint>
#include <string_view>

#include "core/animal_type.h"

namespace pref_key {
inline constexpr std::string_view level_unlock = "level_unlock";
inline constexpr std::string_view long_coin = "long_coin";
inline constexpr std::string_view gem = "gem";
inline constexpr std::string_view animal_level = "animal_level";
inline constexpr std::string_view human_level = "human_level";
inline constexpr std::string_view animal_spawn_count = "animal_spawn_count";
inline constexpr std::string_view human_spawn_count = "human_spawn_count";
inline constexpr std::string_view current_team = "current_team";  // text, "" (core/current_team.h)
inline constexpr std::string_view play_bonus_level_count = "play_bonus_level_count";
inline constexpr std::string_view key_count = "key_count";
inline constexpr std::string_view login_day = "login_day";
inline constexpr std::string_view day_count_from_install = "day_count_from_install";
inline constexpr std::string_view day_claimed = "day_claimed";
inline constexpr std::string_view login_time = "login_time";
inline constexpr std::string_view sound = "sound";
inline constexpr std::string_view music = "music";
// The vibration switch of the settings.
inline constexpr std::string_view vibrate = "vibrate";
inline constexpr std::string_view rate_use = "rate_use";
inline constexpr std::string_view ads_count = "ads_count";
// Where a saved team that could not be read in full is kept, untouched, before the battle
// controller writes the army it could restore over "current_team".
inline constexpr std::string_view current_team_unreadable = "current_team_unreadable";  // text
}  // namespace pref_key

// The key row of the home screen; three keys held open the lucky box.
inline constexpr int32_t kKeySlotCount = 3;
// 9999-12-31 23:59, the device clock's last minute, in whole minutes since 0001-01-01 00:00.
inline constexpr int64_t kLastClockMinute = 3'652'058LL * 1440 + 23 * 60 + 59;

enum class pref_form { integer, text };

// A stored number: its form, what it reads when nothing of that form is stored, and the range a
// stored value is held to when it is read. A value outside is used at the nearer end and logged
// once; the store keeps what it holds until the game next writes the key.
struct pref_number {
    std::string_view key;
    pref_form form;
    int64_t fallback;
    int64_t min;
    int64_t max;
};

// clang-format off
inline constexpr pref_number kPrefNumbers[] = {
    // The level index. While a battle holds the level list it also stays below the level count
    // (PrefData::set_level_count); the last level repeats once reached. One short of the top,
    // so the level number shown (index + 1) always fits.
    {pref_key::level_unlock,           pref_form::integer,  0,  0, INT32_MAX - 1},
    // Coins, 64-bit decimal text.
    {pref_key::long_coin,              pref_form::text,     0,  0, INT64_MAX},
    {pref_key::gem,                    pref_form::integer,  0,  0, INT32_MAX},
    // Highest evolution numbers reached (1 = only e1).
    {pref_key::animal_level,           pref_form::integer,  1,  1, kEvolutionCount},
    {pref_key::human_level,            pref_form::integer,  1,  1, kEvolutionCount},
    // Units added to the saved team so far; they drive the coin prices.
    {pref_key::animal_spawn_count,     pref_form::integer,  0,  0, INT32_MAX},
    {pref_key::human_spawn_count,      pref_form::integer,  0,  0, INT32_MAX},
    {pref_key::play_bonus_level_count, pref_form::integer,  0,  0, INT32_MAX},
    {pref_key::key_count,              pref_form::integer,  0,  0, kKeySlotCount},
    // Calendar days for the daily rewards, -1 before the first.
    {pref_key::login_day,              pref_form::integer, -1, -1, INT32_MAX},
    {pref_key::day_count_from_install, pref_form::integer, -1, -1, INT32_MAX},
    {pref_key::day_claimed,            pref_form::integer, -1, -1, INT32_MAX},
    // Whole minutes since 0001-01-01 00:00, decimal text. With nothing readable it is the
    // current time (PrefData::login_time), not this fallback.
    {pref_key::login_time,             pref_form::text,     0,  0, kLastClockMinute},
    // Switches: 0 is off, any other value on.
    {pref_key::sound,                  pref_form::integer,  1, INT32_MIN, INT32_MAX},
    {pref_key::music,                  pref_form::integer,  1, INT32_MIN, INT32_MAX},
    {pref_key::vibrate,                pref_form::integer,  1, INT32_MIN, INT32_MAX},
    {pref_key::rate_use,               pref_form::integer,  0, INT32_MIN, INT32_MAX},
    {pref_key::ads_count,              pref_form::integer,  0,  0, INT32_MAX},
};
// clang-format on

// The row of a stored number; a key with no row does not compile.
consteval const pref_number& pref_number_of(std::string_view key) {
    for (const pref_number& n : kPrefNumbers)
        if (n.key == key) return n;
    throw "the key has no row in kPrefNumbers";
}
