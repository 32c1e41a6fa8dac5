#pragma once
// data/units.json: the unit stat table. The rules a file must meet are in docs/content.md.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/animal_level_data.h"

// Hp and damage limits that keep the game's 32-bit sums and products whole: a full enemy army's
// hp is summed, and coins per hit multiply damage by both highest evolution numbers.
inline constexpr int64_t kMaxUnitHp = INT32_MAX / 15;
inline constexpr int64_t kMaxUnitDamage = INT32_MAX / (15 * 15);

// Empty on success (`out` filled); otherwise "<file>: <field>: <what is wrong>" and `out` is
// left as it was.
std::string parse_unit_data(std::string_view json_text, const std::string& file, AnimalLevelData& out);
std::string load_unit_data(const std::filesystem::path& path, AnimalLevelData& out);
