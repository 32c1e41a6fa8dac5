#pragma once
// data/rewards.json: the daily reward's seven days, the offer of the day's units, the lucky
// wheel's jackpots and the gift's factors. The rules a file must meet are in docs/content.md.
#include <filesystem>
#include <string>
#include <string_view>

#include "ui/RewardsContent.h"

// Empty on success (`out` filled); otherwise "<file>: <field>: <what is wrong>" and `out` is
// left as it was.
std::string parse_rewards_data(std::string_view json_text, const std::string& file, RewardsContent& out);
std::string load_rewards_data(const std::filesystem::path& path, RewardsContent& out);
