/*
 * Holds the built-in reward tables and the lookup that reads a level-stepped one. The tables are
 * filled in one pass and then shared read-only with every caller.
 */
#include "ui/RewardsContent.h"

// The last step not above `level` wins, so from_level must rise. In the default wheel_jackpots,
// level 7 passes 0 and 5 but not 10 and gives 10'000'000. Below the first step the result is 0.
int64_t RewardsContent::StepAt(const std::vector<LevelStep>& steps, int64_t level) {
    int64_t value = 0;
    for (const LevelStep& s : steps)
        if (level >= s.from_level) value = s.value;
    return value;
}

namespace {

using animal_type::animal;
using animal_type::human;

// Units are written by their 1-based number while evolution counts from 0, so unit(animal, 2)
// holds evolution 1.
DItem unit(animal_type kind, int number) { return {kind, static_cast<::evolution>(number - 1)}; }

RewardsContent make_default() {
    RewardsContent c;
    c.daily_rewards = {{
        {{unit(animal, 2), unit(human, 2)}},
        {{unit(animal, 3)}},
        {{unit(human, 3), unit(animal, 2)}},
        {{unit(animal, 4)}},
        {{unit(human, 4), unit(human, 2)}},
        {{unit(animal, 4), unit(human, 4)}},
        {{unit(animal, 5), unit(human, 5), unit(animal, 3)}},
    }};
    c.one_time_offer = {{unit(animal, 4), unit(human, 4), unit(animal, 3)}};
    c.wheel_jackpots = {{0, 5'000'000}, {5, 10'000'000}, {10, 20'000'000}, {15, 100'000'000}};
    c.gift_level_factors = {{0, 2}, {5, 3}, {10, 6}, {15, 12}, {20, 18}, {21, 25}, {22, 15}};
    // A streak of 1 still falls in the step from 0 and adds nothing; 10 or more losses stay at 50.
    c.gift_losing_streak_bonus = {{0, 0},  {2, 3},  {3, 5},  {4, 8},  {5, 12},
                                  {6, 18}, {7, 24}, {8, 30}, {9, 40}, {10, 50}};
    return c;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const RewardsContent& default_rewards_content() {
    static const RewardsContent content = make_default();
    return content;
}
