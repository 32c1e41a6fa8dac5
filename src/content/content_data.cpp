/*
 * Loads units before levels and stops at the first error, so the pointer from levels to units is
 * set only when both succeeded.
 */
#include "content/content_data.h"

#include "content/level_data_loader.h"
#include "content/unit_data_loader.h"

std::string load_game_content(const std::filesystem::path& data_dir, GameContent& out) {
    if (auto error = load_unit_data(data_dir / "units.json", out.units); !error.empty()) return error;
    if (auto error = load_level_data(data_dir / "levels.json", out.level_data); !error.empty()) return error;
    out.level_data.AnimalLevelData = &out.units;
    return {};
}
