#pragma once
// The player's stored progress, one property per key. No cache: every read asks the store and
// every write reaches it at once. A PrefData is a cheap view; make one where needed:
//     PrefData(engine()).set_gem(PrefData(engine()).gem() + reward);
//
// Every number read is held to its key's range (kPrefNumbers in pref_keys.h): a stored value
// outside is used at the nearer end, and a value of the wrong form or an unreadable text reads
// as if nothing were stored. Each is logged once (per key and stored value), and the store is
// left as it is: only the game's own writes change it.
//
// A write the store refuses (a full disk) is logged by the store and remembered by the view:
// all_stored() turns false. An action of several writes opens a zg::StoreTransaction around
// them instead, so that they are kept together or not at all.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zg {
class Engine;
class KeyValueStore;
class DeviceClock;
}  // namespace zg
struct pref_number;

class PrefData {
public:
    PrefData(zg::KeyValueStore& store, const zg::DeviceClock& clock) : store_(store), clock_(clock) {}
    explicit PrefData(zg::Engine& engine);

    // The number of levels in the level list while a battle holds it, 0 when none does. While it
    // is known, level_unlock reads below it.
    static void set_level_count(int32_t count) { level_count_ = count; }
    static int32_t level_count() { return level_count_; }

    // The level index: 0 and up, below the level count while it is known.
    int32_t level_unlock() const;
    void set_level_unlock(int32_t v);

    // Coins, 64-bit, kept as decimal text. Absent, empty, unreadable or negative reads 0; the
    // setter stores any value as given (a negative balance thus reads back as 0).
    int64_t long_coin() const;
    void set_long_coin(int64_t v);

    int32_t gem() const;
    void set_gem(int32_t v);

    // Highest evolution numbers reached, 1 (only e1) to the evolution count.
    int32_t animal_level() const;
    void set_animal_level(int32_t v);
    int32_t human_level() const;
    void set_human_level(int32_t v);

    // Units added to the saved team so far, 0 and up; they drive the coin prices.
    int32_t animal_spawn_count() const;
    void set_animal_spawn_count(int32_t v);
    int32_t human_spawn_count() const;
    void set_human_spawn_count(int32_t v);

    // The saved team's text as stored (empty for a new player). Reading it into a team is
    // load_saved_team's job.
    std::string current_team() const;
    void set_current_team(std::string_view text);

    int32_t login_day() const;
    void set_login_day(int32_t v);
    int32_t day_count_from_install() const;
    void set_day_count_from_install(int32_t v);
    int32_t day_claimed() const;
    void set_day_claimed(int32_t v);

    // Whole minutes since 0001-01-01 00:00 local time of the last check. With nothing readable
    // stored it is the current time (and nothing is stored); the setter stores the current time.
    int64_t login_time() const;
    void set_login_time();
    int64_t now_minutes() const;

    // Switches stored as integers, 1 = on (any non-zero value counts); the stored value is
    // returned as it stands.
    int32_t sound() const;
    void set_sound(int32_t v);
    int32_t music() const;
    void set_music(int32_t v);

    // "rate_use": any non-zero integer counts as rated.
    bool rated() const;
    void set_rated(bool v);

    // The vibration switch: on until the player turns it off in the settings.
    bool vibrate() const;
    void set_vibrate(bool v);

    // Kept on the classes that own them (LuckyBoxPopup::key_count, LevelControl's
    // play_bonus_level_count, AdsAdapter's adscount); they forward here. Keys read 0 to
    // kKeySlotCount, the two counters 0 and up.
    int32_t key_count() const;
    void set_key_count(int32_t v);
    int32_t play_bonus_level_count() const;
    void set_play_bonus_level_count(int32_t v);
    int32_t adscount() const;
    void set_adscount(int32_t v);

    zg::KeyValueStore& store() const { return store_; }
    // False once a write through this view has failed: what it tried to write is not stored.
    bool all_stored() const { return all_stored_; }

private:
    // The stored number of `row`, held to min..max; the row's fallback when none is readable.
    int64_t read_number(const pref_number& row, int64_t min, int64_t max) const;
    int64_t read_number(const pref_number& row) const;
    // The stored number of `row` as it stands; empty when nothing readable is stored.
    std::optional<int64_t> stored_number(const pref_number& row) const;
    int32_t get_int(const pref_number& row) const;
    void set_int(std::string_view key, int32_t v);

    static inline int32_t level_count_ = 0;

    zg::KeyValueStore& store_;
    const zg::DeviceClock& clock_;
    bool all_stored_ = true;
};

// A 64-bit decimal text as the store keeps it: an optional minus sign and digits, nothing
// else. Empty for anything else, including values beyond 64 bits.
std::optional<int64_t> parse_stored_int64(std::string_view text);

// Whole minutes from 0001-01-01 00:00 to the given local time (seconds since 1970-01-01, see
// local_date_time.h), the fraction dropped.
int64_t minutes_since_year_one(int64_t local_seconds);
