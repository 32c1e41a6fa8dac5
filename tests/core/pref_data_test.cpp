/*
 * Checks PrefData, a typed view over a key-value store and a device clock. The tests write through
 * the view and inspect the raw store, or plant raw values and read them through the view. Getters
 * do the guarding: absent or malformed values give a default, out-of-range numbers give the nearer
 * limit, and neither rewrites the store. Setters store what they are given, and a refused write
 * stays on record in the view. The fixture supplies a memory store, a clock set to a fixed moment
 * and a captured log.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "core/pref_data.h"
#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/device_clock.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/store/memory_store.h"
#include "platform/time.h"

namespace {

// Dereferences the conversion result without checking it, so pass only real calendar dates and
// times.
int64_t local(int year, int month, int day, int hour, int minute, int second = 0) {
    return *zg::to_local_seconds({year, month, day, hour, minute, second});
}

// Each test gets its own store, clock and view. The log sink and the level count live outside the
// fixture, so the destructor has to reset both or they would leak into the next test.
class PrefDataTest : public testing::Test {
protected:
    PrefDataTest() {
        // A lambda without captures can serve as a plain function pointer, so the fixture reaches
        // it through the user argument. Members are already built when this body runs, so log is
        // ready for the first message.
        zg::set_log_sink([](zg::LogLevel, std::string_view text,
                            void* user) { static_cast<PrefDataTest*>(user)->log.emplace_back(text); },
                         this);
    }
    ~PrefDataTest() override {
        // The sink holds a pointer to this fixture and must be removed before log is destroyed.
        zg::set_log_sink(nullptr, nullptr);
        PrefData::set_level_count(0);
    }

    std::vector<std::string> log;
    // Declaration order matters: members are built from top to bottom, and clock needs time, while
    // prefs needs both store and clock.
    zg::Time time;
    zg::MemoryStore store;
    zg::DeviceClock clock{time, local(2024, 3, 15, 10, 30, 20)};
    PrefData prefs{store, clock};
};

}  // namespace

TEST_F(PrefDataTest, FreshStoreReadsEveryDefaultAndWritesNothing) {
    EXPECT_EQ(prefs.level_unlock(), 0);
    EXPECT_EQ(prefs.long_coin(), 0);
    EXPECT_EQ(prefs.gem(), 0);
    EXPECT_EQ(prefs.animal_level(), 1);
    EXPECT_EQ(prefs.human_level(), 1);
    EXPECT_EQ(prefs.animal_spawn_count(), 0);
    EXPECT_EQ(prefs.human_spawn_count(), 0);
    EXPECT_EQ(prefs.current_team(), "");
    EXPECT_EQ(prefs.play_bonus_level_count(), 0);
    EXPECT_EQ(prefs.key_count(), 0);
    EXPECT_EQ(prefs.login_day(), -1);
    EXPECT_EQ(prefs.day_count_from_install(), -1);
    EXPECT_EQ(prefs.day_claimed(), -1);
    // With no login stored the getter answers with the current minute, so this default moves with
    // the clock.
    EXPECT_EQ(prefs.login_time(), prefs.now_minutes());
    EXPECT_EQ(prefs.sound(), 1);
    EXPECT_EQ(prefs.music(), 1);
    EXPECT_FALSE(prefs.rated());
    EXPECT_EQ(prefs.adscount(), 0);
    EXPECT_TRUE(prefs.vibrate());
    // Reading must not save the defaults, otherwise a first look at the preferences would fill the
    // store.
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(PrefDataTest, EachPropertyWritesItsOwnKeyInItsOwnForm) {
    struct Case {
        void (*write)(PrefData&);
        std::string_view key;
        int32_t stored;
    };
    const Case cases[] = {
        {[](PrefData& p) { p.set_level_unlock(12); }, pref_key::level_unlock, 12},
        {[](PrefData& p) { p.set_gem(340); }, pref_key::gem, 340},
        {[](PrefData& p) { p.set_animal_level(6); }, pref_key::animal_level, 6},
        {[](PrefData& p) { p.set_human_level(4); }, pref_key::human_level, 4},
        {[](PrefData& p) { p.set_animal_spawn_count(9); }, pref_key::animal_spawn_count, 9},
        {[](PrefData& p) { p.set_human_spawn_count(8); }, pref_key::human_spawn_count, 8},
        {[](PrefData& p) { p.set_play_bonus_level_count(2); }, pref_key::play_bonus_level_count, 2},
        {[](PrefData& p) { p.set_key_count(3); }, pref_key::key_count, 3},
        {[](PrefData& p) { p.set_login_day(31); }, pref_key::login_day, 31},
        {[](PrefData& p) { p.set_day_count_from_install(5); }, pref_key::day_count_from_install, 5},
        {[](PrefData& p) { p.set_day_claimed(4); }, pref_key::day_claimed, 4},
        {[](PrefData& p) { p.set_sound(0); }, pref_key::sound, 0},
        {[](PrefData& p) { p.set_music(0); }, pref_key::music, 0},
        {[](PrefData& p) { p.set_rated(true); }, pref_key::rate_use, 1},
        {[](PrefData& p) { p.set_adscount(17); }, pref_key::ads_count, 17},
    };
    for (const Case& c : cases) {
        // Emptying the store first lets the next check prove that the setter touched exactly one
        // key, with none left over from the case before.
        store.delete_all();
        c.write(prefs);
        EXPECT_EQ(store.keys(), std::vector<std::string>{std::string(c.key)}) << c.key;
        EXPECT_EQ(store.find_int(c.key), c.stored) << c.key;
    }
    // The last case left 17 in the store, so this also reads the ads counter back through its
    // getter.
    EXPECT_EQ(prefs.adscount(), 17);
}

TEST_F(PrefDataTest, RatedIsAnyNonZeroIntegerAndWritesOneOrZero) {
    store.set_int(pref_key::rate_use, 7);
    EXPECT_TRUE(prefs.rated());
    store.set_int(pref_key::rate_use, -1);
    EXPECT_TRUE(prefs.rated());
    prefs.set_rated(false);
    EXPECT_EQ(store.find_int(pref_key::rate_use), 0);
    EXPECT_FALSE(prefs.rated());
}

TEST_F(PrefDataTest, TeamTextIsStoredUnchanged) {
    const std::string text = R"({"positions":[{"type":0,"evolution":0,"index_pos":2}]})";
    prefs.set_current_team(text);
    EXPECT_EQ(store.find_string(pref_key::current_team), text);
    EXPECT_EQ(prefs.current_team(), text);
}

TEST_F(PrefDataTest, CoinBalanceIs64BitTextAndRoundTripsExactly) {
    // 2147483647 and 2147483648 straddle the 32-bit limit, and the last value is the largest a
    // signed 64-bit integer holds.
    for (int64_t v : {int64_t{0}, int64_t{1}, int64_t{2147483647}, int64_t{2147483648}, int64_t{10'000'000'000'000},
                      int64_t{9'223'372'036'854'775'807}}) {
        prefs.set_long_coin(v);
        EXPECT_EQ(store.find_string(pref_key::long_coin), std::to_string(v));
        EXPECT_EQ(prefs.long_coin(), v);
    }
}

TEST_F(PrefDataTest, BadOrNegativeCoinTextsReadZero) {
    // The whole text must be a plain decimal number: "12abc" is not read as 12, and spaces or a
    // plus sign spoil it. "9223372036854775808" is one too large for 64 bits and reads as 0, not
    // as the maximum. "-5" does parse, but lies below the lower limit of 0.
    for (const char* text : {"", "abc", "12abc", " 12", "12 ", "+12", "1.5", "1e3", "1,000", "-5",
                             "-9223372036854775808", "9223372036854775808", "--1"}) {
        store.set_string(pref_key::long_coin, text);
        EXPECT_EQ(prefs.long_coin(), 0) << '"' << text << '"';
    }
    store.set_int(pref_key::long_coin, 500);  // the wrong form counts as absent
    EXPECT_EQ(prefs.long_coin(), 0);
}

// The setter does not clamp; the limit is applied on reading, so the store and the getter may
// disagree.
TEST_F(PrefDataTest, NegativeCoinWriteIsStoredAsGivenAndReadsZero) {
    prefs.set_long_coin(-5);
    EXPECT_EQ(store.find_string(pref_key::long_coin), "-5");
    EXPECT_EQ(prefs.long_coin(), 0);
}

TEST_F(PrefDataTest, AWriteTheStoreRefusesIsRememberedByTheView) {
    // This is the one value the store accepts before writes start to fail, and the closing checks
    // rely on it.
    prefs.set_gem(3);
    EXPECT_TRUE(prefs.all_stored());
    store.set_fail_writes(true);
    struct Case {
        const char* name;
        void (*write)(PrefData&);
    };
    const Case cases[] = {
        {"an integer", [](PrefData& p) { p.set_gem(9); }},
        {"the coins", [](PrefData& p) { p.set_long_coin(9); }},
        {"the team", [](PrefData& p) { p.set_current_team("{}"); }},
        {"the login time", [](PrefData& p) { p.set_login_time(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed write marks a view for good, so each case needs a fresh one; a shared view
        // would let the first failure hide whether the later setters report theirs.
        PrefData view(store, clock);
        c.write(view);
        EXPECT_FALSE(view.all_stored());
        store.set_fail_writes(false);
        // Writes the 3 that is already stored, so the final check on gem still holds after writes
        // were briefly allowed.
        view.set_gem(3);
        EXPECT_FALSE(view.all_stored()) << "a later write that succeeds does not hide the failed one";
        store.set_fail_writes(true);
    }
    EXPECT_EQ(prefs.gem(), 3);
    EXPECT_EQ(prefs.long_coin(), 0);
    // Only the accepted gem may exist, which shows that the refused coin, team and login writes
    // left no key behind.
    EXPECT_TRUE(store.keys() == std::vector<std::string>{"gem"});
}

TEST(LoginTime, MinutesCountFromYearOne) {
    EXPECT_EQ(minutes_since_year_one(0), 719162LL * 1440);  // 1970-01-01 00:00
    EXPECT_EQ(minutes_since_year_one(59), 719162LL * 1440);
    EXPECT_EQ(minutes_since_year_one(60), 719162LL * 1440 + 1);
    // Minutes round down, towards the past. Cutting -1 / 60 towards zero would give minute 0 and
    // put this second in 1970.
    EXPECT_EQ(minutes_since_year_one(-1), 719162LL * 1440 - 1);  // 1969-12-31 23:59:59
    // 2024-03-15 10:30:20: 738959 days from year one, then 630 minutes.
    EXPECT_EQ(minutes_since_year_one(local(2024, 3, 15, 10, 30, 20)), 738959LL * 1440 + 630);
}

TEST_F(PrefDataTest, LoginTimeWithNothingStoredIsNowAndStoresNothing) {
    const int64_t first = prefs.login_time();
    EXPECT_EQ(first, 738959LL * 1440 + 630);
    clock.advance_minutes(1);
    // The result follows the clock, which it could not do if the first read had stored its answer.
    EXPECT_EQ(prefs.login_time(), first + 1);
    // Text that is not a number counts as absent, so the getter falls back to the current minute
    // again.
    store.set_string(pref_key::login_time, "yesterday");
    EXPECT_EQ(prefs.login_time(), first + 1);
    store.delete_key(pref_key::login_time);
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(PrefDataTest, LoginTimeSetterStoresNowAndTheGetterKeepsIt) {
    prefs.set_login_time();
    EXPECT_EQ(store.find_string(pref_key::login_time), std::to_string(738959LL * 1440 + 630));
    clock.advance_minutes(90);
    EXPECT_EQ(prefs.login_time(), 738959LL * 1440 + 630);
    // Seconds within the minute are dropped, not rounded.
    clock.advance_seconds(59);
    // The clock started at 10:30:20; 90 minutes and 59 seconds later it shows 12:01:19, so 12:01
    // is stored, 91 minutes after the first login.
    prefs.set_login_time();
    EXPECT_EQ(prefs.login_time(), 738959LL * 1440 + 630 + 90 + 1);
}

TEST(PrefDataOnEngine, ReadsTheEnginesStoreAndDeviceClock) {
    // Declared before the view so that it is destroyed after it.
    zg::Engine engine;
    PrefData prefs(engine);
    prefs.set_long_coin(10'000'000'000'000);
    EXPECT_EQ(engine.store().find_string(pref_key::long_coin), "10000000000000");
    EXPECT_EQ(prefs.now_minutes(), minutes_since_year_one(engine.device().clock().now()));
    engine.device().clock().advance_minutes(3);
    // No login time was stored, so the getter follows the engine's clock through the three-minute
    // step.
    EXPECT_EQ(prefs.login_time(), minutes_since_year_one(engine.device().clock().now()));
}

// Each row plants a raw value, reads it three times through the getter and compares the result,
// the log and the store. Several keys appear twice: key_count logs for 1000000 and again for -2 on
// the same view, so having logged a key once does not silence a different bad value.
TEST_F(PrefDataTest, NumbersOutsideTheirRangeReadAtTheNearerEndLoggedOnceAndStayStored) {
    struct Case {
        std::string_view key;
        // The alternative held decides how the value is planted: an int32_t goes in through
        // set_int, a string through set_string. Coins and login time are kept as text.
        std::variant<int32_t, std::string> stored;
        // Returns int64_t so that 32-bit and 64-bit getters fit the same table; the lambdas spell
        // out that return type to match this pointer.
        int64_t (*read)(const PrefData&);
        int64_t used;
        const char* logged;  // nullptr: in range, nothing logged
    };
    const Case cases[] = {
        {pref_key::animal_level, -7, [](const PrefData& p) -> int64_t { return p.animal_level(); }, 1,
         R"(stored "animal_level" is -7, outside 1..15; 1 is used)"},
        {pref_key::human_level, INT32_MAX, [](const PrefData& p) -> int64_t { return p.human_level(); }, 15,
         R"(stored "human_level" is 2147483647, outside 1..15; 15 is used)"},
        {pref_key::human_level, 15, [](const PrefData& p) -> int64_t { return p.human_level(); }, 15, nullptr},
        {pref_key::human_spawn_count, INT32_MAX, [](const PrefData& p) -> int64_t { return p.human_spawn_count(); },
         INT32_MAX, nullptr},
        {pref_key::animal_spawn_count, INT32_MIN, [](const PrefData& p) -> int64_t { return p.animal_spawn_count(); },
         0, R"(stored "animal_spawn_count" is -2147483648, outside 0..2147483647; 0 is used)"},
        {pref_key::gem, -1, [](const PrefData& p) -> int64_t { return p.gem(); }, 0,
         R"(stored "gem" is -1, outside 0..2147483647; 0 is used)"},
        {pref_key::long_coin, std::string("-9223372036854775808"),
         [](const PrefData& p) -> int64_t { return p.long_coin(); }, 0,
         R"(stored "long_coin" is -9223372036854775808, outside 0..9223372036854775807; 0 is used)"},
        {pref_key::long_coin, std::string("9223372036854775807"),
         [](const PrefData& p) -> int64_t { return p.long_coin(); }, INT64_MAX, nullptr},
        {pref_key::key_count, 1'000'000, [](const PrefData& p) -> int64_t { return p.key_count(); }, 3,
         R"(stored "key_count" is 1000000, outside 0..3; 3 is used)"},
        {pref_key::key_count, -2, [](const PrefData& p) -> int64_t { return p.key_count(); }, 0,
         R"(stored "key_count" is -2, outside 0..3; 0 is used)"},
        {pref_key::level_unlock, INT32_MAX, [](const PrefData& p) -> int64_t { return p.level_unlock(); },
         INT32_MAX - 1, R"(stored "level_unlock" is 2147483647, outside 0..2147483646; 2147483646 is used)"},
        {pref_key::level_unlock, -4, [](const PrefData& p) -> int64_t { return p.level_unlock(); }, 0,
         R"(stored "level_unlock" is -4, outside 0..2147483646; 0 is used)"},
        {pref_key::play_bonus_level_count, -1, [](const PrefData& p) -> int64_t { return p.play_bonus_level_count(); },
         0, R"(stored "play_bonus_level_count" is -1, outside 0..2147483647; 0 is used)"},
        {pref_key::ads_count, INT32_MIN, [](const PrefData& p) -> int64_t { return p.adscount(); }, 0,
         R"(stored "ads_count" is -2147483648, outside 0..2147483647; 0 is used)"},
        {pref_key::day_claimed, -9, [](const PrefData& p) -> int64_t { return p.day_claimed(); }, -1,
         R"(stored "day_claimed" is -9, outside -1..2147483647; -1 is used)"},
        {pref_key::login_time, std::string("-1"), [](const PrefData& p) -> int64_t { return p.login_time(); }, 0,
         R"(stored "login_time" is -1, outside 0..5258964959; 0 is used)"},
        {pref_key::sound, -3, [](const PrefData& p) -> int64_t { return p.sound(); }, -3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store.delete_all();
        // The view is shared by all rows, so messages from the row before must go or the exact
        // comparison below would fail.
        log.clear();
        if (const int32_t* i = std::get_if<int32_t>(&c.stored))
            store.set_int(c.key, *i);
        else
            store.set_string(c.key, std::get<std::string>(c.stored));
        for (int read = 0; read < 3; ++read) EXPECT_EQ(c.read(prefs), c.used);
        if (c.logged)
            EXPECT_EQ(log, std::vector<std::string>{c.logged}) << "logged once, however often it is read";
        else
            EXPECT_TRUE(log.empty());
        if (const int32_t* i = std::get_if<int32_t>(&c.stored))
            EXPECT_EQ(store.find_int(c.key), *i) << "a read changes nothing stored";
        else
            EXPECT_EQ(store.find_string(c.key), std::get<std::string>(c.stored)) << "a read changes nothing stored";
    }
}

TEST_F(PrefDataTest, NumbersOfTheWrongFormReadAsAbsentAndAreLoggedOnce) {
    // The text is a valid number, yet this key expects an integer entry, so it is neither
    // converted nor clamped and reads as the default 0.
    store.set_string(pref_key::human_spawn_count, "9223372036854775807");
    store.set_int(pref_key::long_coin, 500);
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(prefs.human_spawn_count(), 0);
        EXPECT_EQ(prefs.long_coin(), 0);
    }
    // Four bad reads leave two messages, one per key, in the order in which the keys were first
    // read.
    EXPECT_EQ(log, (std::vector<std::string>{
                       R"(stored "human_spawn_count" is not a 32-bit integer; read as if nothing were stored)",
                       R"(stored "long_coin" is not a 64-bit number in decimal text; read as if nothing were stored)",
                   }));
}

TEST_F(PrefDataTest, WhileTheLevelCountIsKnownTheLevelIndexStaysBelowIt) {
    store.set_int(pref_key::level_unlock, 1'000'000);
    EXPECT_EQ(prefs.level_unlock(), 1'000'000) << "no level list known yet";
    // The count is static and reaches views that already exist. With 60 levels the highest index
    // is 59, so the stored 1000000, accepted a moment ago, is now clamped and logged.
    PrefData::set_level_count(60);
    EXPECT_EQ(prefs.level_unlock(), 59);
    EXPECT_EQ(log, std::vector<std::string>{R"(stored "level_unlock" is 1000000, outside 0..59; 59 is used)"});
    store.set_int(pref_key::level_unlock, 59);
    EXPECT_EQ(prefs.level_unlock(), 59);
    // Zero means the count is unknown, which restores the wide limit, so the same large index is
    // accepted again.
    PrefData::set_level_count(0);
    store.set_int(pref_key::level_unlock, 1'000'000);
    EXPECT_EQ(prefs.level_unlock(), 1'000'000);
}

// The final second of year 9999 rounds down to its minute, which ties the constant to the
// conversion. That minute is 3652058 * 1440 + 1439 = 5258964959, the upper limit shown in the
// login_time message of the range test.
TEST(LoginTime, TheLastStoredMinuteIsTheClocksLast) {
    EXPECT_EQ(minutes_since_year_one(local(9999, 12, 31, 23, 59, 59)), kLastClockMinute);
}
