#include "core/pref_data.h"

#include <charconv>

#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/services/device_clock.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/store/key_value_store.h"

namespace {
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysYearOneTo1970 = 719162;
constexpr int64_t kMinutesPerDay = 1440;

int64_t floor_div(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
}  // namespace

std::optional<int64_t> parse_stored_int64(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

int64_t minutes_since_year_one(int64_t local_seconds) {
    return kDaysYearOneTo1970 * kMinutesPerDay + floor_div(local_seconds, 60);
}

PrefData::PrefData(zg::Engine& engine) : store_(engine.store()), clock_(engine.device().clock()) {}

int32_t PrefData::get_int(std::string_view key, int32_t fallback) const { return store_.get_int(key, fallback); }

void PrefData::set_int(std::string_view key, int32_t v) { all_stored_ = store_.set_int(key, v) && all_stored_; }

int32_t PrefData::level_unlock() const { return get_int(pref_key::level_unlock, 0); }
void PrefData::set_level_unlock(int32_t v) { set_int(pref_key::level_unlock, v); }

int64_t PrefData::long_coin() const {
    const auto text = store_.find_string(pref_key::long_coin);
    if (!text) return 0;
    const auto value = parse_stored_int64(*text);
    return value && *value > 0 ? *value : 0;
}

void PrefData::set_long_coin(int64_t v) {
    all_stored_ = store_.set_string(pref_key::long_coin, std::to_string(v)) && all_stored_;
}

int32_t PrefData::gem() const { return get_int(pref_key::gem, 0); }
void PrefData::set_gem(int32_t v) { set_int(pref_key::gem, v); }

int32_t PrefData::animal_level() const { return get_int(pref_key::animal_level, 1); }
void PrefData::set_animal_level(int32_t v) { set_int(pref_key::animal_level, v); }
int32_t PrefData::human_level() const { return get_int(pref_key::human_level, 1); }
void PrefData::set_human_level(int32_t v) { set_int(pref_key::human_level, v); }

int32_t PrefData::animal_spawn_count() const { return get_int(pref_key::animal_spawn_count, 0); }
void PrefData::set_animal_spawn_count(int32_t v) { set_int(pref_key::animal_spawn_count, v); }
int32_t PrefData::human_spawn_count() const { return get_int(pref_key::human_spawn_count, 0); }
void PrefData::set_human_spawn_count(int32_t v) { set_int(pref_key::human_spawn_count, v); }

std::string PrefData::current_team() const { return store_.get_string(pref_key::current_team); }
void PrefData::set_current_team(std::string_view text) {
    all_stored_ = store_.set_string(pref_key::current_team, text) && all_stored_;
}

int32_t PrefData::login_day() const { return get_int(pref_key::login_day, -1); }
void PrefData::set_login_day(int32_t v) { set_int(pref_key::login_day, v); }
int32_t PrefData::day_count_from_install() const { return get_int(pref_key::day_count_from_install, -1); }
void PrefData::set_day_count_from_install(int32_t v) { set_int(pref_key::day_count_from_install, v); }
int32_t PrefData::day_claimed() const { return get_int(pref_key::day_claimed, -1); }
void PrefData::set_day_claimed(int32_t v) { set_int(pref_key::day_claimed, v); }

int64_t PrefData::now_minutes() const { return minutes_since_year_one(clock_.now()); }

int64_t PrefData::login_time() const {
    if (const auto text = store_.find_string(pref_key::login_time)) {
        if (const auto value = parse_stored_int64(*text)) return *value;
    }
    return now_minutes();
}

void PrefData::set_login_time() {
    all_stored_ = store_.set_string(pref_key::login_time, std::to_string(now_minutes())) && all_stored_;
}

int32_t PrefData::sound() const { return get_int(pref_key::sound, 1); }
void PrefData::set_sound(int32_t v) { set_int(pref_key::sound, v); }
int32_t PrefData::music() const { return get_int(pref_key::music, 1); }
void PrefData::set_music(int32_t v) { set_int(pref_key::music, v); }

bool PrefData::rated() const { return get_int(pref_key::rate_use, 0) != 0; }
void PrefData::set_rated(bool v) { set_int(pref_key::rate_use, v ? 1 : 0); }

int32_t PrefData::key_count() const { return get_int(pref_key::key_count, 0); }
void PrefData::set_key_count(int32_t v) { set_int(pref_key::key_count, v); }
int32_t PrefData::play_bonus_level_count() const { return get_int(pref_key::play_bonus_level_count, 0); }
void PrefData::set_play_bonus_level_count(int32_t v) { set_int(pref_key::play_bonus_level_count, v); }
int32_t PrefData::adscount() const { return get_int(pref_key::ads_count, 0); }
void PrefData::set_adscount(int32_t v) { set_int(pref_key::ads_count, v); }
