/*
 * Checks the balance and completeness of the data files the game ships with, read from the source
 * tree by the same loaders. Unit and level tests share a fixture that loads the content anew for
 * each test; the ads and rewards files are loaded by their own tests. Loaders report through a
 * returned text, where empty means success. Armies are compared by one strength figure, so a
 * change to unit stats can fail a level test even when the levels are untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/ads_data_loader.h"
#include "content/content_data.h"
#include "content/rewards_data_loader.h"
#include "core/board_size.h"

namespace {

const std::filesystem::path kDataDir = std::filesystem::path(ZG_SOURCE_DIR) / "data";

// Lanchester's square law, the model the level curve was laid out with: total hp x total damage.
double strength(const AnimalLevelData& table, const std::vector<std::pair<animal_type, evolution>>& army) {
    // Hp and damage are summed separately before multiplying, so numbers count twice over: one
    // unit with 10 hp and 2 damage gives 20, two of them give 20 x 4 = 80. An empty army gives 0.
    double hp = 0, damage = 0;
    for (const auto& [kind, evo] : army) {
        const unit_stats s = table.getData(kind, evo);
        hp += s.hp;
        damage += s.damage;
    }
    return hp * damage;
}

std::vector<std::pair<animal_type, evolution>> army_of(const level& lv) {
    std::vector<std::pair<animal_type, evolution>> army;
    for (const enemy_data& e : lv.enemies) army.emplace_back(e.animal_type, e.evolution);
    return army;
}

class ShippedContent : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on half-loaded
    // content.
    void SetUp() override { ASSERT_EQ(load_game_content(kDataDir, content), ""); }
    GameContent content;
};

}  // namespace

TEST_F(ShippedContent, LoadsWithFifteenRowsPerKindAndSixtyLevels) {
    EXPECT_EQ(content.units.animal_levels.size(), 15u);
    EXPECT_EQ(content.units.human_levels.size(), 15u);
    EXPECT_GE(content.level_data.level_count(), 60);
    // The levels look units up through this pointer, which must lead to the table inside the same
    // content object.
    EXPECT_EQ(content.level_data.AnimalLevelData, &content.units);
}

TEST_F(ShippedContent, SomeRangedEvolutionsAreLaserUnitsButNotTheFirst) {
    EXPECT_FALSE(content.units.is_laser(evolution::e1));
    int lasers = 0;
    // Each true adds one to the count.
    for (int i = 0; i < kEvolutionCount; ++i) lasers += content.units.is_laser(static_cast<evolution>(i));
    EXPECT_GT(lasers, 0);
}

TEST_F(ShippedContent, EveryMergeMakesAClearlyStrongerUnit) {
    for (animal_type kind : {animal_type::animal, animal_type::human}) {
        for (int i = 1; i < kEvolutionCount; ++i) {
            const auto& lo = content.units.entry(kind, static_cast<evolution>(i - 1));
            const auto& hi = content.units.entry(kind, static_cast<evolution>(i));
            // At least 2.2 times the evolution before, kept in whole numbers: 100 hp needs 220 or
            // more, as 220 x 5 = 100 x 11. The LL factors make the products 64-bit.
            EXPECT_GE(hi.hp * 5LL, lo.hp * 11LL) << hi.name;
            EXPECT_GE(hi.damage * 5LL, lo.damage * 11LL) << hi.name;
        }
    }
}

TEST_F(ShippedContent, FirstThreeLevelsFallToWhatTheLessonsGive) {
    const AnimalLevelData& t = content.units;
    // Level 1: the free melee e1 and the lesson's ranged e1; levels 2 and 3: the merge lesson's
    // melee e2 beside that ranged e1.
    const std::vector<std::pair<animal_type, evolution>> armies[] = {
        {{animal_type::animal, evolution::e1}, {animal_type::human, evolution::e1}},
        {{animal_type::animal, evolution::e2}, {animal_type::human, evolution::e1}},
        {{animal_type::animal, evolution::e2}, {animal_type::human, evolution::e1}},
    };
    for (int i = 0; i < 3; ++i) {
        const double enemy = strength(t, army_of(content.level_data.levels[i]));
        // The player's army must have at least twice the enemy's strength; with 100 on the
        // player's side, an enemy of 50 still passes.
        EXPECT_LE(enemy, 0.5 * strength(t, armies[i])) << "level " << i + 1;
    }
}

TEST_F(ShippedContent, EnemyArmiesGrowOverTheLevelList) {
    // Single levels may dip (a breather after a hard one); each block of ten is stronger than
    // the block before.
    const auto& levels = content.level_data.levels;
    // Starting from zero means the first block must have some strength too.
    double previous = 0;
    // Only full blocks of ten are compared: with 65 levels the last five are left out.
    for (size_t start = 0; start + 10 <= levels.size(); start += 10) {
        double block = 0;
        // Strength is taken per level and then added; pooling ten armies into one would inflate
        // the product.
        for (size_t i = start; i < start + 10; ++i) block += strength(content.units, army_of(levels[i]));
        EXPECT_GT(block, previous) << "levels " << start + 1 << " to " << start + 10;
        previous = block;
    }
}

TEST(ShippedAds, TheShippedSettingsLoad) {
    AdsSettings ads;
    ASSERT_EQ(load_ads_data(kDataDir / "ads.json", ads), "");
    EXPECT_FALSE(ads.app_key.empty());
    EXPECT_FALSE(ads.rewarded_ad_unit.empty());
    EXPECT_FALSE(ads.app_open_ad_unit.empty());
}

TEST(ShippedRewards, TheShippedFileIsWhatTheGameFallsBackOn) {
    // Scenes built without the data folder (tests, tools) use the built-in copy: it must match.
    RewardsContent rewards;
    // The comparisons below cover each part of the rewards separately, so a mismatch shows which
    // part of the built-in copy has to change along with the file.
    ASSERT_EQ(load_rewards_data(kDataDir / "rewards.json", rewards), "");
    const RewardsContent& fallback = default_rewards_content();
    EXPECT_EQ(rewards.daily_rewards, fallback.daily_rewards);
    EXPECT_EQ(rewards.one_time_offer, fallback.one_time_offer);
    EXPECT_EQ(rewards.wheel_jackpots, fallback.wheel_jackpots);
    EXPECT_EQ(rewards.gift_level_factors, fallback.gift_level_factors);
    EXPECT_EQ(rewards.gift_losing_streak_bonus, fallback.gift_losing_streak_bonus);
}
