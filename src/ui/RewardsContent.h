#pragma once
// The authored contents of the home screen's rewards (data/rewards.json, docs/content.md): the
// seven days of the daily reward, the units of the offer of the day, the wheel's jackpot by
// level and the gift's factors. The layout hands them to the popups.
#include <array>
#include <cstdint>
#include <vector>

#include "ui/DailyRewardItem.h"

struct LevelStep {
    int32_t from_level = 0;  // "level_unlock" from which the value holds
    int64_t value = 0;
    bool operator==(const LevelStep&) const = default;
};

struct RewardsContent {
    static constexpr int32_t kDays = 7;
    std::array<DailyRewardItem, kDays> daily_rewards;
    DailyRewardItem one_time_offer;
    // Steps by level, the first from level 0, from_level rising.
    std::vector<LevelStep> wheel_jackpots;
    std::vector<LevelStep> gift_level_factors;
    // Added to the gift's factor by the losing streak (from_level counts the losses in a row).
    std::vector<LevelStep> gift_losing_streak_bonus;

    // The value of the step `level` falls in (0 with no steps).
    static int64_t StepAt(const std::vector<LevelStep>& steps, int64_t level);
};

// What the game ships in data/rewards.json, for scenes and tests built without the data folder.
const RewardsContent& default_rewards_content();
