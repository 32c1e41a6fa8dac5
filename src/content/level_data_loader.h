#pragma once
// data/levels.json: the battle levels. The rules a file must meet are in docs/content.md.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/level_data.h"

inline constexpr int64_t kMaxLevelGem = 1'000'000;

// Empty on success (`out.levels` filled); otherwise "<file>: <field>: <what is wrong>" and
// `out` is left as it was. `out.AnimalLevelData` is not touched.
std::string parse_level_data(std::string_view json_text, const std::string& file, LevelData& out);
std::string load_level_data(const std::filesystem::path& path, LevelData& out);
