/*
 * Turns the JSON text of the battle levels into level records, refusing unknown fields and values
 * outside the accepted names and ranges. One ContentReader is passed down through a level, its
 * enemies and their two fields, and takes each complaint together with the path of the place it
 * concerns. A reader function that returns nothing has already reported why, so its callers just
 * stop. Levels gather in a local list, which replaces the caller's only when no error came back.
 */
#include "content/level_data_loader.h"

#include "content/content_file.h"
#include "content/content_json.h"
#include "core/board_size.h"

namespace {

using json = nlohmann::json;

std::optional<animal_type> read_kind(ContentReader& r, const json& entry, const std::string& path) {
    const auto kind = r.text(entry, path, "animal_type");
    if (!kind) return std::nullopt;
    if (*kind == "animal") return animal_type::animal;
    if (*kind == "human") return animal_type::human;
    const std::string where = ContentReader::child(path, "animal_type");
    if (*kind == "humanLaser") {
        r.fail(where, "\"humanLaser\" enemies are never placed; use \"animal\" or \"human\"");
    } else {
        r.fail(where, "\"" + *kind + "\" is not an enemy kind (\"animal\" or \"human\")");
    }
    return std::nullopt;
}

std::optional<evolution> read_evolution(ContentReader& r, const json& entry, const std::string& path) {
    const auto text = r.text(entry, path, "evolution");
    if (!text) return std::nullopt;
    // Names count from one and the enum from zero: "e1" gives value 0 and "e15" gives 14. The
    // match is exact, so "e01" or "E1" is refused.
    for (int32_t i = 0; i < kEvolutionCount; ++i) {
        if (*text == "e" + std::to_string(i + 1)) return static_cast<evolution>(i);
    }
    r.fail(ContentReader::child(path, "evolution"), "\"" + *text + "\" is not an evolution (e1 to e15)");
    return std::nullopt;
}

std::optional<level> read_level(ContentReader& r, const json& obj, const std::string& path) {
    if (!r.expect_object(obj, path) || !r.only_fields(obj, path, {"name", "gem", "enemies"})) return std::nullopt;
    level lv;
    const auto name = r.text(obj, path, "name");
    const auto gem = r.integer(obj, path, "gem", 0, kMaxLevelGem);
    const json* enemies = r.array(obj, path, "enemies", 1, kEnemySlotCount);
    // One check covers the three reads above: the optionals and the array pointer are dereferenced
    // below without tests of their own, so ok() must be false whenever one of them came back
    // empty.
    if (!r.ok()) return std::nullopt;
    lv.name = *name;
    lv.gem = *gem;
    const std::string list_path = ContentReader::child(path, "enemies");
    for (size_t i = 0; i < enemies->size(); ++i) {
        const std::string entry_path = ContentReader::element(list_path, i);
        const json& entry = (*enemies)[i];
        if (!r.expect_object(entry, entry_path) || !r.only_fields(entry, entry_path, {"animal_type", "evolution"}))
            return std::nullopt;
        const auto kind = read_kind(r, entry, entry_path);
        // The evolution is read only after a good kind, so testing evo alone also covers *kind
        // below.
        const auto evo = kind ? read_evolution(r, entry, entry_path) : std::nullopt;
        if (!evo) return std::nullopt;
        lv.enemies.push_back(enemy_data{*kind, *evo});
    }
    return lv;
}

}  // namespace

std::string parse_level_data(std::string_view json_text, const std::string& file, LevelData& out) {
    std::vector<level> levels;
    std::string error = read_content_text(json_text, file, [&](ContentReader& r, const json& doc) {
        if (!r.expect_object(doc, "") || !r.only_fields(doc, "", {"levels"})) return;
        // The level index is a 32-bit stored integer; far more levels than anyone will author.
        const json* list = r.array(doc, "", "levels", 1, 100'000);
        if (!list) return;
        levels.reserve(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            auto lv = read_level(r, (*list)[i], ContentReader::element("levels", i));
            // Levels already read stay in the local list; the reported failure is what keeps them
            // from being taken for a complete file.
            if (!lv) return;
            levels.push_back(std::move(*lv));
        }
    });
    if (error.empty()) out.levels = std::move(levels);
    return error;
}

std::string load_level_data(const std::filesystem::path& path, LevelData& out) {
    std::string error;
    const auto text = read_content_file(path, error);
    return text ? parse_level_data(*text, path.string(), out) : error;
}
