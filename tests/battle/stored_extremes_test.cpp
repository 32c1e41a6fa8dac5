// Stored numbers at the ends of their range, or past them, set before the board is built: a
// little play (a purchase of each kind, a hit, a win and Next) leaves the store and the screen
// sane. Nothing wraps, no hit pays negative coins, counters stay at their top, and a value read
// out of range is logged once with the key, the stored value and the value used.
#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "battle_fixture.h"
#include "core/pref_keys.h"
#include "platform/log.h"
#include "platform/store/key_value_store.h"
#include "ui/LuckyBoxPopup.h"
#include "ui/PanelGem.h"
#include "ui/PanelMoney.h"
#include "ui/Utils.h"
#include "ui/WinPopup.h"

using namespace battle_test;

namespace {

// The board starts with this one stored unit, so play() can read allies[0] even in LowestCoins,
// where no purchase goes through.
const char* kOneUnit = R"({"positions":[{"type":0,"evolution":2,"index_pos":7}]})";
constexpr int32_t kLevelIndex = 5;  // past the lessons
// The balance for cases that store none of their own; store_case() writes it first and a case's
// long_coin entry replaces it.
constexpr int64_t kCoins = 10'000;

// The type held in the variant decides how store_case() writes the value: int32_t through set_int,
// text through set_string. Coins go in as text because the ends of the 64-bit range do not fit an
// int32_t.
struct Stored {
    std::string_view key;
    std::variant<int32_t, std::string> value;
};

// A clamp the read must log: `"key" is <stored>` and `<used> is used`.
struct Clamp {
    std::string_view key;
    std::string stored, used;
};

// What a little play saw on the way.
struct Played {
    std::vector<int64_t> prices;
    std::vector<std::string> price_texts;
    int32_t hit_damage = 0;
    int64_t coins_before_hit = 0, coins_after_hit = 0, fight_coins = 0;
    int32_t level_gem = 0;  // the gems of the level won
    bool lucky_box_opened = false;
    std::string won_coins_text;
};

// One row of the table. check is a plain function pointer, so the lambdas in kExtremes can capture
// nothing and get what they need through their arguments.
struct Extreme {
    const char* name;
    std::vector<Stored> stored;
    std::vector<Clamp> clamps;
    // What this case must find after the play, beyond what every case must.
    void (*check)(const Played&, const PrefData&, const zg::KeyValueStore&);
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Extreme& e, std::ostream* os) { *os << e.name; }

class StoredExtremes : public BattleFixture, public ::testing::WithParamInterface<Extreme> {
public:
    // The sink is in place before the test calls boot(), so clamps logged while the game loads are
    // collected too. It keeps a bare pointer to this object.
    StoredExtremes() {
        zg::set_log_sink([](zg::LogLevel, std::string_view text,
                            void* user) { static_cast<StoredExtremes*>(user)->log.emplace_back(text); },
                         this);
    }
    // The sink must go before log is destroyed, since a line arriving later would be appended to a
    // dead vector through the stored pointer.
    ~StoredExtremes() override { zg::set_log_sink(nullptr, nullptr); }

    // Must run before boot(), which reads these values. The defaults come first and the case's
    // entries second, so an entry for the same key wins. Entries go straight to the store rather
    // than through the PrefData setters, which puts the out-of-range number there as it stands.
    void store_case(const Extreme& c) {
        prefs().set_level_unlock(kLevelIndex);
        prefs().set_current_team(kOneUnit);
        prefs().set_long_coin(kCoins);
        for (const Stored& s : c.stored) {
            if (const int32_t* i = std::get_if<int32_t>(&s.value))
                engine->store().set_int(s.key, *i);
            else
                engine->store().set_string(s.key, std::get<std::string>(s.value));
        }
    }

    // One purchase of each kind, one hit on the first enemy, then every enemy falls; the result
    // (after the lucky box when one opens) and Next, which loads the next level.
    void play() {
        // Both purchases come before the prices are read, so the prices and labels checked later
        // are those asked after buying, when a raised counter could have wrapped them.
        lc->BuyAnimal();
        lc->BuyBow();
        seen.prices = {lc->price_animal, lc->price_human};
        seen.price_texts = {lc->txt_animal->text(), lc->txt_human->text()};

        ASSERT_FALSE(lc->enemies.empty());
        Enemy* foe = lc->enemies[0].get();
        // The fight is never started here, so the hit points are filled by hand before the hit.
        foe->curhp = foe->hp;
        // The damage is kept because several checks work out the expected payout from it.
        seen.hit_damage = lc->allies[0]->damage;
        seen.coins_before_hit = prefs().long_coin();
        foe->TakeDamage(seen.hit_damage, false);
        seen.coins_after_hit = prefs().long_coin();
        // Read after a single hit, so the coins gathered in this fight are the payout of that hit
        // alone.
        seen.fight_coins = lc->coin;
        // cur_level counts from 1 and the list from 0. The gems are read now because Next loads
        // another level.
        seen.level_gem = lc->level_data.levels[static_cast<size_t>(lc->cur_level - 1)].gem;

        // The loop walks a copy whose references keep every enemy alive, so taking enemies out of
        // lc->enemies cannot upset the iteration.
        const std::vector<zg::Ref<Enemy>> foes = lc->enemies;
        for (const auto& e : foes) lc->RemoveEnemy(*e, true);
        ASSERT_EQ(lc->winstatus, winstatus::win);
        UIController* ui = UIController::instace;
        seconds(1.05);
        // The box opens only in some cases, such as HugeKeyCount with its three keys. It has to be
        // dealt with before the win popup is expected.
        seen.lucky_box_opened = shown(ui->luckyBoxPopup);
        if (seen.lucky_box_opened) {
            ui->luckyBoxPopup->OpenBox(0);
            ui->luckyBoxPopup->Hide();
        }
        seconds(2.0);
        WinPopup* popup = ui->winPopup.get();
        ASSERT_TRUE(popup->game_object().active_self());
        seen.won_coins_text = popup->txt_coin_levels.empty() ? "" : popup->txt_coin_levels[0]->text();
        popup->Next();
        seconds(2.0);
    }

    // Counts matching lines, not matches: each comparison adds 0 or 1, so a line holding the text
    // twice still counts once.
    int count_lines(std::string_view part) const {
        int n = 0;
        for (const std::string& line : log) n += line.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> log;
    Played seen;
};

std::string text_of(int64_t v) { return std::to_string(v); }

// Each row gives the name, the values to store, the clamps that must be logged, and its own check.
// An empty clamp list means that the row requires no log line, not that it forbids one.
const Extreme kExtremes[] = {
    {"CountersAtTheTop",
     {{pref_key::long_coin, text_of(INT64_MAX)},
      {pref_key::gem, INT32_MAX},
      {pref_key::animal_spawn_count, INT32_MAX},
      {pref_key::human_spawn_count, INT32_MAX}},
     {},
     [](const Played&, const PrefData& prefs, const zg::KeyValueStore& store) {
         // A purchase at the top of the range must leave the counter there; one more would wrap to
         // INT32_MIN.
         EXPECT_EQ(store.find_int(pref_key::animal_spawn_count), INT32_MAX);
         EXPECT_EQ(store.find_int(pref_key::human_spawn_count), INT32_MAX);
         EXPECT_EQ(prefs.gem(), INT32_MAX);
         // The exact balance depends on prices and payouts, so only its size is checked: a wrapped
         // sum would be negative and fail.
         EXPECT_GT(prefs.long_coin(), INT64_MAX / 2);
     }},
    {"NegativeMeleeLevel",
     {{pref_key::animal_level, -7}},
     {{pref_key::animal_level, "-7", "1"}},
     [](const Played& p, const PrefData&, const zg::KeyValueStore&) {
         // With both levels at 1 the payout is 0.7 of the damage, cut to a whole number: a hit of
         // 10 pays 7.
         EXPECT_EQ(p.fight_coins, p.hit_damage * 7 / 10);
     }},
    {"LowestRangedLevel",
     {{pref_key::human_level, INT32_MIN}},
     {{pref_key::human_level, "-2147483648", "1"}},
     [](const Played& p, const PrefData&, const zg::KeyValueStore&) {
         EXPECT_EQ(p.fight_coins, p.hit_damage * 7 / 10);
     }},
    {"LevelsAtTheTop",
     {{pref_key::animal_level, INT32_MAX}, {pref_key::human_level, INT32_MAX}},
     {{pref_key::animal_level, "2147483647", "15"}, {pref_key::human_level, "2147483647", "15"}},
     [](const Played& p, const PrefData&, const zg::KeyValueStore&) {
         // Both levels are read as 15, so a hit of 10 pays 10 x 225 x 7 / 10 = 1575. The damage is
         // widened first because the product passes 32 bits once the damage exceeds 1363481.
         EXPECT_EQ(p.fight_coins, int64_t{p.hit_damage} * 15 * 15 * 7 / 10);
     }},
    {"LowestCoins",
     {{pref_key::long_coin, text_of(INT64_MIN)}},
     {{pref_key::long_coin, "-9223372036854775808", "0"}},
     [](const Played& p, const PrefData& prefs, const zg::KeyValueStore&) {
         EXPECT_EQ(p.coins_before_hit, 0) << "nothing could be bought";
         // The balance started at 0 and nothing was spent, so the one hit accounts for all of it.
         EXPECT_EQ(prefs.long_coin(), p.fight_coins);
     }},
    {"NegativeGems",
     {{pref_key::gem, -50}},
     {{pref_key::gem, "-50", "0"}},
     [](const Played& p, const PrefData& prefs, const zg::KeyValueStore&) { EXPECT_EQ(prefs.gem(), p.level_gem); }},
    {"NegativeMeleeCounter",
     {{pref_key::animal_spawn_count, -10}},
     {{pref_key::animal_spawn_count, "-10", "0"}},
     [](const Played&, const PrefData&, const zg::KeyValueStore& store) {
         EXPECT_EQ(store.find_int(pref_key::animal_spawn_count), 1) << "0, then one purchase";
     }},
    {"LevelFarPastTheList",
     {{pref_key::level_unlock, 1'000'000}},
     {{pref_key::level_unlock, "1000000", "59"}},
     [](const Played&, const PrefData&, const zg::KeyValueStore& store) {
         // 59 is the index of the last level, so winning it must not move the stored index on to
         // 60.
         EXPECT_EQ(store.find_int(pref_key::level_unlock), 59) << "the last level repeats";
     }},
    {"LevelAtTheTop",
     {{pref_key::level_unlock, INT32_MAX}},
     {{pref_key::level_unlock, "2147483647", "59"}},
     [](const Played&, const PrefData&, const zg::KeyValueStore& store) {
         EXPECT_EQ(store.find_int(pref_key::level_unlock), 59) << "the last level repeats";
     }},
    {"HugeKeyCount",
     {{pref_key::key_count, 1'000'000}},
     {{pref_key::key_count, "1000000", "3"}},
     [](const Played& p, const PrefData&, const zg::KeyValueStore& store) {
         EXPECT_TRUE(p.lucky_box_opened) << "three keys are held";
         EXPECT_EQ(store.find_int(pref_key::key_count), 2) << "one chest opened";
     }},
};

TEST_P(StoredExtremes, ALittlePlayLeavesTheStoreAndTheScreenSane) {
    const Extreme& c = GetParam();
    store_case(c);
    boot();
    // A failed ASSERT inside play() only leaves play(); this wrapper stops the test as well,
    // before half-filled results are compared.
    ASSERT_NO_FATAL_FAILURE(play());

    // No negative payout, no wrapped price.
    EXPECT_GT(seen.fight_coins, 0);
    EXPECT_EQ(seen.coins_after_hit - seen.coins_before_hit, seen.fight_coins) << "the hit paid into the balance";
    EXPECT_GE(WinPopup::coin, 0);
    EXPECT_EQ(seen.won_coins_text.find('-'), std::string::npos) << seen.won_coins_text;
    for (size_t i = 0; i < seen.prices.size(); ++i) {
        EXPECT_GT(seen.prices[i], 0);
        EXPECT_EQ(seen.price_texts[i].find('-'), std::string::npos) << seen.price_texts[i];
    }
    // Counters never wrap below zero.
    for (std::string_view key : {pref_key::animal_spawn_count, pref_key::human_spawn_count}) {
        // A counter that was never stored counts as 0 and passes.
        EXPECT_GE(engine->store().find_int(key).value_or(0), 0) << key;
    }
    // The panels show what is stored; the board shows the level the store names.
    UIController* ui = UIController::instace;
    EXPECT_GE(prefs().long_coin(), 0);
    EXPECT_GE(prefs().gem(), 0);
    // Both sides use the same formatter, so this checks that the panel is up to date with the
    // store, not how the number is written.
    EXPECT_EQ(ui->panelMoney->txtCoin->text(), Utils::GetNumberAroundString(prefs().long_coin()));
    EXPECT_EQ(ui->panelGem->txtCoin->text(), Utils::GetNumberAroundString(prefs().gem()));
    // The stored level counts from 0 and the label from 1: a stored 59 must read "LEVEL 60".
    EXPECT_EQ(lc->txt_level->text(), "LEVEL " + std::to_string(prefs().level_unlock() + 1));

    for (const Clamp& clamp : c.clamps) {
        // The closing comma ends the number, so a search for -7 cannot match a line about -70.
        const std::string named = "\"" + std::string(clamp.key) + "\" is " + clamp.stored + ",";
        EXPECT_EQ(count_lines(named), 1) << "logged once: " << named;
        // Together with the count above, this makes the single line that names the value also the
        // one that calls it outside its range.
        EXPECT_EQ(count_lines(named + " outside"), 1) << named;
        for (const std::string& line : log) {
            if (line.find(named) == std::string::npos) continue;
            EXPECT_NE(line.find("; " + clamp.used + " is used"), std::string::npos) << line;
        }
    }
    c.check(seen, prefs(), engine->store());
}

class PlayCounts : public BattleFixture {};

TEST_F(PlayCounts, TheBonusLevelCountStaysAtItsTop) {
    prefs().set_level_unlock(kLevelIndex);
    prefs().set_current_team(kOneUnit);
    prefs().set_play_bonus_level_count(INT32_MAX);
    boot();
    lc->GoBonusLevel();
    // Shows that the bonus level really opened; otherwise the unchanged count below would prove
    // nothing.
    EXPECT_EQ(lc->txt_level->text(), "BONUS LEVEL");
    EXPECT_EQ(prefs().play_bonus_level_count(), INT32_MAX);
}

// The case name becomes part of the test name, so each must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, StoredExtremes, ::testing::ValuesIn(kExtremes),
                         [](const ::testing::TestParamInfo<Extreme>& info) { return std::string(info.param.name); });

}  // namespace
