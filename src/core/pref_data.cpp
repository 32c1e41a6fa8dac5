/*
 * Turns stored text and integers into range-checked numbers, and writes new values straight to the
 * store. A read takes its key's row from kPrefNumbers, fetches the raw value in that row's form,
 * then clamps it or falls back to a default. Writes skip the range check, so an out-of-range value
 * is corrected only when it is read back. Views share the level count and the record of logged
 * reads, while the write-failure flag belongs to one view.
 */
#include "core/pref_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string>

#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/device_clock.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/store/key_value_store.h"

namespace {
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysYearOneTo1970 = 719162;
constexpr int64_t kMinutesPerDay = 1440;

// Division that rounds down, where C++ rounds toward zero. For -90 / 60 the quotient is -1 with
// remainder -30, so the result becomes -2; times before 1970 need this to land in the right
// minute.
int64_t floor_div(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Checked at compile time because get_int narrows a clamped 64-bit value to int32_t without a test
// of its own.
constexpr bool integer_rows_fit_32_bits() {
    for (const pref_number& row : kPrefNumbers)
        if (row.form == pref_form::integer && (row.min < INT32_MIN || row.max > INT32_MAX)) return false;
    return true;
}
static_assert(integer_rows_fit_32_bits(), "the store keeps integers in 32 bits");

// What was last logged of each row of kPrefNumbers, so a value read every hit is logged once.
struct LoggedRead {
    bool clamped = false;
    int64_t stored = 0, used = 0;
    bool unreadable = false;
};
// Global rather than per view: views are made on the spot for a single read, so a memory inside
// them would log the same value again each time.
std::array<LoggedRead, std::size(kPrefNumbers)> logged_reads;

// The index comes from the row's address, so `row` must be an element of kPrefNumbers itself; a
// copy would give a meaningless index.
LoggedRead& logged(const pref_number& row) { return logged_reads[static_cast<size_t>(&row - kPrefNumbers)]; }

void note_clamp(const pref_number& row, int64_t stored, int64_t used, int64_t min, int64_t max) {
    LoggedRead& last = logged(row);
    // `used` is compared too because the upper bound of level_unlock moves. A stored 25 reads 19
    // with 20 levels and 9 with 10 levels, and each is logged.
    if (last.clamped && last.stored == stored && last.used == used) return;
    // Replaces the whole record, which also clears `unreadable`, so a later unreadable value of
    // this key is logged again.
    last = {.clamped = true, .stored = stored, .used = used};
    zg::log_warning("stored \"" + std::string(row.key) + "\" is " + std::to_string(stored) + ", outside " +
                    std::to_string(min) + ".." + std::to_string(max) + "; " + std::to_string(used) + " is used");
}

// A stored value held to min..max.
int64_t held(const pref_number& row, int64_t stored, int64_t min, int64_t max) {
    const int64_t used = std::clamp(stored, min, max);
    if (used != stored) note_clamp(row, stored, used, min, max);
    return used;
}

void note_unreadable(const pref_number& row) {
    LoggedRead& last = logged(row);
    if (last.unreadable) return;
    last.unreadable = true;
    const char* form = row.form == pref_form::integer ? "a 32-bit integer" : "a 64-bit number in decimal text";
    zg::log_warning("stored \"" + std::string(row.key) + "\" is not " + form + "; read as if nothing were stored");
}
}  // namespace

std::optional<int64_t> parse_stored_int64(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12a" yields 12 with ptr short of
    // the end and is refused. A value beyond 64 bits sets ec instead.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

int64_t minutes_since_year_one(int64_t local_seconds) {
    // 1970-01-01 00:00 gives 719162 * 1440 = 1035593280; one second earlier gives 1035593279.
    return kDaysYearOneTo1970 * kMinutesPerDay + floor_div(local_seconds, 60);
}

PrefData::PrefData(zg::Engine& engine) : store_(engine.store()), clock_(engine.device().clock()) {}

// Asks the store only in the row's own form. When that fails, has_key separates a key that was
// never written, which is silent, from one holding something unusable, which is logged.
std::optional<int64_t> PrefData::stored_number(const pref_number& row) const {
    if (row.form == pref_form::integer) {
        if (const auto value = store_.find_int(row.key)) return *value;
    } else if (const auto text = store_.find_string(row.key)) {
        if (const auto value = parse_stored_int64(*text)) return *value;
    }
    // Something is stored, but not a number of the key's form.
    if (store_.has_key(row.key)) note_unreadable(row);
    return std::nullopt;
}

// The range is passed separately from the row so that level_unlock can narrow it. The fallback is
// returned without clamping.
int64_t PrefData::read_number(const pref_number& row, int64_t min, int64_t max) const {
    const auto stored = stored_number(row);
    return stored ? held(row, *stored, min, max) : row.fallback;
}

int64_t PrefData::read_number(const pref_number& row) const { return read_number(row, row.min, row.max); }

// Every integer row's range lies inside 32 bits.
int32_t PrefData::get_int(const pref_number& row) const { return static_cast<int32_t>(read_number(row)); }

// The store call stands left of && so that it still runs after an earlier failure; the other way
// round, one failed write would block the later ones.
void PrefData::set_int(std::string_view key, int32_t v) { all_stored_ = store_.set_int(key, v) && all_stored_; }

int32_t PrefData::level_unlock() const {
    constexpr const pref_number& row = pref_number_of(pref_key::level_unlock);
    // A count of 0 means unknown and leaves the row's own maximum. With 20 levels the last index
    // is 19.
    const int64_t last = level_count_ > 0 ? std::min<int64_t>(row.max, level_count_ - 1) : row.max;
    return static_cast<int32_t>(read_number(row, row.min, last));
}
void PrefData::set_level_unlock(int32_t v) { set_int(pref_key::level_unlock, v); }

// Bypasses get_int, which would cut the balance to 32 bits.
int64_t PrefData::long_coin() const { return read_number(pref_number_of(pref_key::long_coin)); }

void PrefData::set_long_coin(int64_t v) {
    all_stored_ = store_.set_string(pref_key::long_coin, std::to_string(v)) && all_stored_;
}

int32_t PrefData::gem() const { return get_int(pref_number_of(pref_key::gem)); }
void PrefData::set_gem(int32_t v) { set_int(pref_key::gem, v); }

int32_t PrefData::animal_level() const { return get_int(pref_number_of(pref_key::animal_level)); }
void PrefData::set_animal_level(int32_t v) { set_int(pref_key::animal_level, v); }
int32_t PrefData::human_level() const { return get_int(pref_number_of(pref_key::human_level)); }
void PrefData::set_human_level(int32_t v) { set_int(pref_key::human_level, v); }

int32_t PrefData::animal_spawn_count() const { return get_int(pref_number_of(pref_key::animal_spawn_count)); }
void PrefData::set_animal_spawn_count(int32_t v) { set_int(pref_key::animal_spawn_count, v); }
int32_t PrefData::human_spawn_count() const { return get_int(pref_number_of(pref_key::human_spawn_count)); }
void PrefData::set_human_spawn_count(int32_t v) { set_int(pref_key::human_spawn_count, v); }

std::string PrefData::current_team() const { return store_.get_string(pref_key::current_team); }
void PrefData::set_current_team(std::string_view text) {
    all_stored_ = store_.set_string(pref_key::current_team, text) && all_stored_;
}

// The three day values bottom out at -1, so a stored -4 reads as -1.
int32_t PrefData::login_day() const { return get_int(pref_number_of(pref_key::login_day)); }
void PrefData::set_login_day(int32_t v) { set_int(pref_key::login_day, v); }
int32_t PrefData::day_count_from_install() const { return get_int(pref_number_of(pref_key::day_count_from_install)); }
void PrefData::set_day_count_from_install(int32_t v) { set_int(pref_key::day_count_from_install, v); }
int32_t PrefData::day_claimed() const { return get_int(pref_number_of(pref_key::day_claimed)); }
void PrefData::set_day_claimed(int32_t v) { set_int(pref_key::day_claimed, v); }

int64_t PrefData::now_minutes() const { return minutes_since_year_one(clock_.now()); }

// Uses stored_number directly because read_number would return the row's fallback of 0, the year
// one, instead of the current time.
int64_t PrefData::login_time() const {
    constexpr const pref_number& row = pref_number_of(pref_key::login_time);
    const auto stored = stored_number(row);
    return stored ? held(row, *stored, row.min, row.max) : now_minutes();
}

// Written as decimal text to match the row's form, which login_time parses.
void PrefData::set_login_time() {
    all_stored_ = store_.set_string(pref_key::login_time, std::to_string(now_minutes())) && all_stored_;
}

int32_t PrefData::sound() const { return get_int(pref_number_of(pref_key::sound)); }
void PrefData::set_sound(int32_t v) { set_int(pref_key::sound, v); }
int32_t PrefData::music() const { return get_int(pref_number_of(pref_key::music)); }
void PrefData::set_music(int32_t v) { set_int(pref_key::music, v); }

// The row spans all 32-bit integers, so clamping never alters a switch: a stored -5 reads as true.
// The setter writes only 0 or 1.
bool PrefData::vibrate() const { return get_int(pref_number_of(pref_key::vibrate)) != 0; }
void PrefData::set_vibrate(bool v) { set_int(pref_key::vibrate, v ? 1 : 0); }

bool PrefData::rated() const { return get_int(pref_number_of(pref_key::rate_use)) != 0; }
void PrefData::set_rated(bool v) { set_int(pref_key::rate_use, v ? 1 : 0); }

// A stored 5 reads as 3, the row's maximum.
int32_t PrefData::key_count() const { return get_int(pref_number_of(pref_key::key_count)); }
void PrefData::set_key_count(int32_t v) { set_int(pref_key::key_count, v); }
int32_t PrefData::play_bonus_level_count() const { return get_int(pref_number_of(pref_key::play_bonus_level_count)); }
void PrefData::set_play_bonus_level_count(int32_t v) { set_int(pref_key::play_bonus_level_count, v); }
int32_t PrefData::adscount() const { return get_int(pref_number_of(pref_key::ads_count)); }
void PrefData::set_adscount(int32_t v) { set_int(pref_key::ads_count, v); }
