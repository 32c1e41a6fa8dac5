// The readers of stored values: coins and the login time kept as decimal text, the counters and
// switches kept as integers, any of them absent, of the wrong kind or holding any text. Each
// reads what its header promises (the value, or its default), the unit prices the counters give
// stay within their cap, and a write reads back as written.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <utility>

#include "battle/unit_price.h"
#include "core/pref_data.h"
#include "core/pref_keys.h"
#include "fuzz_support.h"
#include "platform/services/device_clock.h"
#include "platform/services/local_date_time.h"
#include "platform/store/memory_store.h"
#include "platform/time.h"
#include "ui/Utils.h"

using zg::fuzz::require;

namespace {

// The device clock as far as the automation can take it: `clock set` up to 9999-12-31, then a
// century of `clock +MINUTES`.
constexpr int64_t kLatestClock = 253402300799LL + 100LL * 366 * 86400;

struct IntValue {
    std::string_view key;
    int32_t (PrefData::*read)() const;
    const pref_number* row;  // its default and its range
};

constexpr IntValue kIntValues[] = {
    {pref_key::level_unlock, &PrefData::level_unlock, &pref_number_of(pref_key::level_unlock)},
    {pref_key::gem, &PrefData::gem, &pref_number_of(pref_key::gem)},
    {pref_key::animal_level, &PrefData::animal_level, &pref_number_of(pref_key::animal_level)},
    {pref_key::human_level, &PrefData::human_level, &pref_number_of(pref_key::human_level)},
    {pref_key::animal_spawn_count, &PrefData::animal_spawn_count, &pref_number_of(pref_key::animal_spawn_count)},
    {pref_key::human_spawn_count, &PrefData::human_spawn_count, &pref_number_of(pref_key::human_spawn_count)},
    {pref_key::login_day, &PrefData::login_day, &pref_number_of(pref_key::login_day)},
    {pref_key::day_count_from_install, &PrefData::day_count_from_install,
     &pref_number_of(pref_key::day_count_from_install)},
    {pref_key::day_claimed, &PrefData::day_claimed, &pref_number_of(pref_key::day_claimed)},
    {pref_key::sound, &PrefData::sound, &pref_number_of(pref_key::sound)},
    {pref_key::music, &PrefData::music, &pref_number_of(pref_key::music)},
    {pref_key::key_count, &PrefData::key_count, &pref_number_of(pref_key::key_count)},
    {pref_key::play_bonus_level_count, &PrefData::play_bonus_level_count,
     &pref_number_of(pref_key::play_bonus_level_count)},
    {pref_key::ads_count, &PrefData::adscount, &pref_number_of(pref_key::ads_count)},
};

// A stored value as a damaged or hand-edited store may hold it: absent, an integer, or a text.
void store_value(FuzzedDataProvider& in, zg::MemoryStore& store, std::string_view key) {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: break;
        case 1: store.set_int(key, in.ConsumeIntegral<int32_t>()); break;
        default: store.set_string(key, in.ConsumeRandomLengthString(24)); break;
    }
}

// A stored 64-bit text: what parse_stored_int64 accepts is exactly a minus sign and digits, and
// the value it gives writes back as a text that reads the same.
std::optional<int64_t> check_stored_int64(std::string_view text) {
    const std::optional<int64_t> value = parse_stored_int64(text);
    if (!value) return value;
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    require(!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }),
            "a stored integer is an optional minus sign and digits");
    require(parse_stored_int64(std::to_string(*value)) == value, "a stored integer reads back as written");
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zg::fuzz::quiet_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    zg::MemoryStore store;
    const zg::Time time;
    const int64_t start = in.ConsumeIntegralInRange<int64_t>(0, kLatestClock);
    const zg::DeviceClock clock(time, start);
    PrefData prefs(store, clock);

    // The texts first, so the fuzzer's byte changes land in them.
    const std::string coin_text = in.ConsumeRandomLengthString(32);
    const std::string login_text = in.ConsumeRandomLengthString(32);
    const bool coin_as_int = in.ConsumeBool();
    const bool login_as_int = in.ConsumeBool();
    if (coin_as_int)
        store.set_int(pref_key::long_coin, in.ConsumeIntegral<int32_t>());
    else
        store.set_string(pref_key::long_coin, coin_text);
    if (login_as_int)
        store.set_int(pref_key::login_time, in.ConsumeIntegral<int32_t>());
    else if (!login_text.empty())
        store.set_string(pref_key::login_time, login_text);
    for (const IntValue& v : kIntValues) store_value(in, store, v.key);
    store_value(in, store, pref_key::rate_use);

    // Coins: a positive stored number as it is; anything else, an integer entry included, is 0.
    const std::optional<int64_t> coins = check_stored_int64(coin_text);
    const int64_t expected_coins = !coin_as_int && coins && *coins > 0 ? *coins : 0;
    require(prefs.long_coin() == expected_coins, "the coins read as stored, or 0");

    // The login time: a stored number as it is, else the current time.
    const int64_t now = minutes_since_year_one(clock.now());
    require(prefs.now_minutes() == now, "the current time is the clock's");
    const std::optional<int64_t> login = check_stored_int64(login_text);
    constexpr const pref_number& login_row = pref_number_of(pref_key::login_time);
    const int64_t expected_login = !login_as_int && login ? std::clamp(*login, login_row.min, login_row.max) : now;
    require(prefs.login_time() == expected_login, "the login time reads as stored held to its range, or now");

    for (const IntValue& v : kIntValues) {
        const std::optional<int32_t> stored = store.find_int(v.key);
        const int64_t expected = std::clamp<int64_t>(stored.value_or(v.row->fallback), v.row->min, v.row->max);
        require((prefs.*v.read)() == expected, "a counter reads as stored held to its range, or its default");
    }
    require(prefs.rated() == (store.get_int(pref_key::rate_use, 0) != 0), "any non-zero integer counts as rated");

    // The prices of the next units, as the buy buttons show them.
    const std::pair<int32_t, int32_t> kinds[] = {{prefs.animal_level(), prefs.animal_spawn_count()},
                                                 {prefs.human_level(), prefs.human_spawn_count()}};
    for (const auto& [level, count] : kinds) {
        const int64_t price = StoredUnitCoinPrice(level, prefs.level_unlock(), count);
        require(price >= 0 && price <= kMaxUnitPrice, "a unit's price is within 0 and its cap");
        const int64_t shown = Utils::GetNumberAround(price);
        require(shown >= 0 && shown <= price, "a rounded price is not above the price");
        require(!Utils::GetNumberAroundString(shown).empty(), "a price has a text");
    }

    // Minutes count from year one, one a minute; the clock's own text reads back as its time.
    const int64_t seconds = in.ConsumeIntegral<int64_t>();
    const int64_t minutes = minutes_since_year_one(seconds);
    if (seconds <= INT64_MAX - 60) require(minutes_since_year_one(seconds + 60) == minutes + 1, "a minute is a minute");
    if (start <= 253402300799LL)
        require(zg::parse_local_time(zg::format_local_time(start)) == start, "the clock's text reads back");

    // What the game writes reads back.
    const int64_t balance = in.ConsumeIntegral<int64_t>();
    prefs.set_long_coin(balance);
    require(prefs.long_coin() == std::max<int64_t>(balance, 0), "a written balance reads back");
    prefs.set_login_time();
    // Past the calendar's last minute (the clock can be taken a century beyond), it reads as that.
    require(prefs.login_time() == std::clamp(now, login_row.min, login_row.max), "a written login time reads back");
    return 0;
}
