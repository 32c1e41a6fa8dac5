/*
 * Checks how AnimalLevelData picks a row for a unit kind and evolution, and pins the integers
 * behind the enumerations. marked_table fills both lists with values that reveal their list and
 * index, so a wrong list or a shifted index shows up directly in the hp or damage that getData
 * returns.
 */
#include <gtest/gtest.h>

#include "core/animal_level_data.h"

namespace {

// Rows whose numbers say where they came from: ranged rows 2000 + index, melee rows 1000 + index.
AnimalLevelData marked_table() {
    AnimalLevelData table;
    for (int32_t i = 0; i < kEvolutionCount; ++i) {
        // The laser flag falls on indexes 2, 5, 8 and so on, which are e3, e6 and e9. Melee rows
        // never set it, so a true flag can only come from this list.
        table.human_levels.push_back({"ranged", 200 + i, 2000 + i, 7, i % 3 == 2});
        table.animal_levels.push_back({"melee", 100 + i, 1000 + i, 5, false});
    }
    return table;
}

}  // namespace

TEST(AnimalLevelData, EachKindReadsItsListWithTheSharedRhythmForEveryEvolution) {
    const AnimalLevelData table = marked_table();
    struct Case {
        animal_type kind;
        int32_t hp_base;
        int32_t damage_base;
    };
    // Laser units read the melee rows, not the ranged ones.
    const Case cases[] = {
        {animal_type::animal, 1000, 100},
        {animal_type::human, 2000, 200},
        {animal_type::humanLaser, 1000, 100},
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i < kEvolutionCount; ++i) {
            const unit_stats s = table.getData(c.kind, static_cast<evolution>(i));
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " e" << i + 1);
            EXPECT_EQ(s.hp, c.hp_base + i);
            EXPECT_EQ(s.damage, c.damage_base + i);
            // Neither list holds this duration or the speed below, and both must come out the same
            // for every kind and evolution.
            EXPECT_EQ(s.attack_dur, 1.3333334f);
            EXPECT_EQ(s.move_speed, 3.0f);
        }
    }
}

TEST(AnimalLevelData, LaserE5TakesTheMeleeRowAndLaserFlagsComeFromRangedRows) {
    const AnimalLevelData table = marked_table();
    const unit_stats s = table.getData(animal_type::humanLaser, evolution::e5);
    // Index 4 is e5: the melee row holds 1004 hp and the ranged row 2004, so the two cannot be
    // confused.
    EXPECT_EQ(s.hp, table.animal_levels[4].hp);
    EXPECT_NE(s.hp, table.human_levels[4].hp);
    EXPECT_TRUE(table.is_laser(evolution::e3));
    EXPECT_FALSE(table.is_laser(evolution::e4));
}

// Saved teams write kind and evolution as these integers, so reordering the enumerators would
// change what an existing save means. evolution_number is one higher than the integer: e15 is 14
// and gives 15.
TEST(Enumerations, IntegersAreTheStoredOnes) {
    EXPECT_EQ(static_cast<int>(animal_type::animal), 0);
    EXPECT_EQ(static_cast<int>(animal_type::human), 1);
    EXPECT_EQ(static_cast<int>(animal_type::humanLaser), 2);
    EXPECT_EQ(static_cast<int>(evolution::e1), 0);
    EXPECT_EQ(static_cast<int>(evolution::e15), 14);
    EXPECT_EQ(evolution_number(evolution::e15), 15);
    EXPECT_EQ(static_cast<int>(winstatus::none), 0);
    EXPECT_EQ(static_cast<int>(winstatus::win), 1);
    EXPECT_EQ(static_cast<int>(winstatus::lose), 2);
}
