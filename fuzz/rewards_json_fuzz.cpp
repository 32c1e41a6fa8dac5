// data/rewards.json's parser on any bytes: it never crashes or throws, and it either fills the
// rewards whole (seven days of 1 to 15 units each, steps from 0 and rising) or leaves them as
// they were with one line naming the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/rewards_data_loader.h"
#include "fuzz_support.h"

namespace {

bool steps_ok(const std::vector<LevelStep>& steps) {
    if (steps.empty() || steps.front().from_level != 0) return false;
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i].from_level <= steps[i - 1].from_level) return false;
    for (const LevelStep& s : steps)
        if (s.value < 0 || s.value > INT32_MAX) return false;
    return true;
}

bool units_ok(const DailyRewardItem& day) {
    if (day.items.empty() || day.items.size() > 15) return false;
    for (const DItem& u : day.items)
        if (u.type == animal_type::humanLaser || static_cast<int32_t>(u.evolution) < 0 ||
            static_cast<int32_t>(u.evolution) >= kEvolutionCount)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zg::fuzz::quiet_log();
    RewardsContent rewards;
    rewards.daily_rewards[0].items.push_back({animal_type::human, ::evolution::e9});  // a marker
    const RewardsContent before = rewards;
    const std::string error = parse_rewards_data(zg::fuzz::text_of(data, size), "data/rewards.json", rewards);
    if (error.empty()) {
        for (const DailyRewardItem& day : rewards.daily_rewards)
            zg::fuzz::require(units_ok(day), "days hold 1 to 15 units");
        zg::fuzz::require(units_ok(rewards.one_time_offer), "the offer holds 1 to 15 units");
        zg::fuzz::require(steps_ok(rewards.wheel_jackpots) && steps_ok(rewards.gift_level_factors) &&
                              steps_ok(rewards.gift_losing_streak_bonus),
                          "steps start at 0 and rise");
    } else {
        zg::fuzz::require(error.rfind("data/rewards.json: ", 0) == 0 && error.find('\n') == std::string::npos,
                          "one line naming the file");
        zg::fuzz::require(rewards.daily_rewards == before.daily_rewards,
                          "a failed load leaves the rewards as they were");
    }
    return 0;
}
