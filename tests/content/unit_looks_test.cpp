/*
 * Checks what unit_look returns for the three unit kinds at every evolution. Loops run over
 * indexes from 0 to kEvolutionCount - 1, turn each into an evolution with evo, and compare the
 * looks they get back. Limits are mostly relative, so a colour or size can be retuned as long as
 * looks stay distinct, tiers stand apart, weapons stay separate and heights grow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "content/unit_looks.h"

namespace {

using zg::AttackStyle;
using zg::CharacterItem;
using zg::CharacterLook;
using zg::Color;

constexpr animal_type kKinds[] = {animal_type::animal, animal_type::human, animal_type::humanLaser};

evolution evo(int i) { return static_cast<evolution>(i); }

// Auto leaves the choice to the item, so it is resolved through attack_style_for before a test
// judges it; an explicit style wins over the item.
AttackStyle style_of(const CharacterLook& look) {
    return look.attack_style == AttackStyle::Auto ? zg::attack_style_for(look.item) : look.attack_style;
}

bool is_laser_item(CharacterItem item) {
    return item == CharacterItem::LaserEmitter || item == CharacterItem::LaserCannon;
}

// Takes the strongest channel, not an average, so a pure red of (1, 0, 0) counts as 1.
float brightest(const Color& c) { return std::max({c.r, c.g, c.b}); }

TEST(UnitLooks, EveryEvolutionOfAKindIsItsOwnLook) {
    for (animal_type kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::set<std::tuple<zg::Headgear, CharacterItem, float, float, float>> seen;
        for (int i = 0; i < kEvolutionCount; ++i) {
            const CharacterLook look = unit_look(kind, evo(i));
            EXPECT_GT(look.height, 0.5f) << "e" << i + 1;
            EXPECT_NE(look.item, CharacterItem::None) << "e" << i + 1;
            // emplace reports false when an equal tuple is already in the set. Floats compare
            // exactly, so any change of body colour makes a look distinct here; accent and height
            // are not part of the tuple.
            EXPECT_TRUE(seen.emplace(look.headgear, look.item, look.body.r, look.body.g, look.body.b).second)
                << "e" << i + 1 << " repeats an earlier evolution's headgear, item and body colour";
        }
        // From e1 to e15 the figure nearly doubles, so the top unit towers over a fresh one.
        EXPECT_GT(unit_look(kind, evolution::e15).height, 1.7f * unit_look(kind, evolution::e1).height);
    }
}

// Sums the change of the three channels: (0.2, 0.4, 0.6) against (0.5, 0.3, 0.6) gives 0.3 + 0.1 +
// 0 = 0.4.
float colour_distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(UnitLooks, EachTierChangesPaletteAndMostChangeHeadgear) {
    for (animal_type kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        int headgear_changes = 0;
        // Tiers are three evolutions long. With 15 evolutions, tier runs from 1 to 4 and compares
        // e3 with e4, e6 with e7, e9 with e10 and e12 with e13.
        for (int tier = 1; tier < kEvolutionCount / 3; ++tier) {
            const CharacterLook before = unit_look(kind, evo(3 * tier - 1));
            const CharacterLook first = unit_look(kind, evo(3 * tier));
            // A clear jump in body colour, not a shade, and new trim.
            EXPECT_GT(colour_distance(before.body, first.body), 0.3f) << "tier " << tier + 1;
            EXPECT_GT(colour_distance(before.accent, first.accent), 0.1f) << "tier " << tier + 1;
            headgear_changes += before.headgear != first.headgear;
        }
        EXPECT_GE(headgear_changes, 3);
    }
}

TEST(UnitLooks, KindsFightWithTheirOwnWeapons) {
    std::set<CharacterItem> melee_items, ranged_items;
    for (int i = 0; i < kEvolutionCount; ++i) {
        SCOPED_TRACE(i + 1);
        const CharacterLook melee = unit_look(animal_type::animal, evo(i));
        const CharacterLook ranged = unit_look(animal_type::human, evo(i));
        const CharacterLook laser = unit_look(animal_type::humanLaser, evo(i));

        const AttackStyle m = style_of(melee);
        EXPECT_TRUE(m == AttackStyle::Swing || m == AttackStyle::Thrust);
        const AttackStyle r = style_of(ranged);
        EXPECT_TRUE(r == AttackStyle::Throw || r == AttackStyle::Draw || r == AttackStyle::Shoot ||
                    r == AttackStyle::Cast);
        EXPECT_EQ(style_of(laser), AttackStyle::Beam);

        EXPECT_TRUE(is_laser_item(laser.item));
        EXPECT_GE(brightest(laser.glow), 0.9f);
        EXPECT_FALSE(is_laser_item(melee.item) || is_laser_item(ranged.item));

        // Melee is built sturdier than either ranged kind at every evolution.
        EXPECT_GT(melee.girth, ranged.girth);
        EXPECT_GT(melee.girth, laser.girth);
        EXPECT_GT(melee.limb_thickness, ranged.limb_thickness);

        melee_items.insert({melee.item, melee.off_hand});
        ranged_items.insert({ranged.item, ranged.off_hand});
    }
    // An empty off hand puts None in either set, and left there it would count as a shared weapon.
    melee_items.erase(CharacterItem::None);
    ranged_items.erase(CharacterItem::None);
    std::vector<CharacterItem> shared;
    std::set_intersection(melee_items.begin(), melee_items.end(), ranged_items.begin(), ranged_items.end(),
                          std::back_inserter(shared));
    // The message is built only when the expectation fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(shared.empty()) << "melee and ranged units share " << zg::item_name(shared.front());
}

TEST(UnitLooks, SameSizeCurveForEveryKindSoMergesAlwaysGrow) {
    for (int i = 0; i < kEvolutionCount; ++i) {
        // The animal height is the reference: the other kinds must match it, so checking growth on
        // this one curve covers all three.
        const float h = unit_look(animal_type::animal, evo(i)).height;
        EXPECT_FLOAT_EQ(unit_look(animal_type::human, evo(i)).height, h);
        EXPECT_FLOAT_EQ(unit_look(animal_type::humanLaser, evo(i)).height, h);
        if (i > 0) {
            EXPECT_GT(h, unit_look(animal_type::animal, evo(i - 1)).height);
        }
    }
}

}  // namespace
