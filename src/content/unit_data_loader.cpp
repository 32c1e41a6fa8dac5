/*
 * Turns the unit stat JSON into an AnimalLevelData, refusing it at the first broken rule. Loading
 * reads the text and hands it to parsing, which reads the melee list and then the ranged one. Both
 * lists share one set of names, and each row is checked alone before growth is compared along the
 * list. The result is built in a local table and moved out only when no error was reported.
 */
#include "content/unit_data_loader.h"

#include <set>

#include "content/content_file.h"
#include "content/content_json.h"
#include "core/board_size.h"

// The limits are 64-bit, so these products are computed without wrapping before they are compared
// with the 32-bit maximum.
static_assert(kMaxUnitHp * kEnemySlotCount <= INT32_MAX);
static_assert(kMaxUnitDamage * kEvolutionCount * kEvolutionCount <= INT32_MAX);

namespace {

using json = nlohmann::json;

// Looks only for surplus keys; a missing one is left to the field reads in read_row.
bool only_known_fields(ContentReader& r, const json& row, const std::string& path, bool ranged) {
    for (const auto& [key, value] : row.items()) {
        const bool known = key == "name" || key == "hp" || key == "damage" || key == "cost_gem" ||
                           (ranged && key == "laser");
        if (known) continue;
        r.fail(ContentReader::child(path, key),
               key == "laser" ? "only ranged rows (human_levels) say whether they fire a beam" : "unknown field");
        return false;
    }
    return true;
}

std::optional<dic_item> read_row(ContentReader& r, const json& row, const std::string& path, bool ranged) {
    if (!r.expect_object(row, path) || !only_known_fields(r, row, path, ranged)) return std::nullopt;
    dic_item item;
    const auto name = r.text(row, path, "name");
    const auto hp = r.integer(row, path, "hp", 1, kMaxUnitHp);
    const auto damage = r.integer(row, path, "damage", 1, kMaxUnitDamage);
    const auto cost = r.integer(row, path, "cost_gem", 1, INT32_MAX);
    // Melee rows get a fixed false, so the dereference below holds a value for them too.
    const auto laser = ranged ? r.boolean(row, path, "laser") : std::optional<bool>(false);
    // Must come before the optionals are dereferenced, since a failed read leaves no value.
    if (!r.ok()) return std::nullopt;
    if (name->empty()) {
        r.fail(ContentReader::child(path, "name"), "must not be empty");
        return std::nullopt;
    }
    // Damage goes before hp here, the reverse of the order they are read in.
    return dic_item{*name, *damage, *hp, *cost, *laser};
}

// A merge turns two units into one of the next evolution; it must always be worth doing.
void check_growth(ContentReader& r, const std::vector<dic_item>& rows, const std::string& path) {
    for (size_t i = 1; i < rows.size() && r.ok(); ++i) {
        const dic_item& prev = rows[i - 1];
        const dic_item& cur = rows[i];
        const std::string row_path = ContentReader::element(path, i);
        // Rows count from 0 but evolutions from 1, so the row before index i is named e followed
        // by i.
        const std::string prev_name = "e" + std::to_string(i);
        // Whole numbers keep the test exact, and 64 bits keep the products from overflowing. After
        // 10, a 22 passes (110 >= 110) and a 21 fails (105 < 110).
        auto grows = [](int64_t a, int64_t b) { return b * 5 >= a * 11; };  // b >= 2.2 a
        if (!grows(prev.hp, cur.hp)) {
            r.fail(ContentReader::child(row_path, "hp"), std::to_string(cur.hp) + " is less than 2.2 times " +
                                                             prev_name + "'s " + std::to_string(prev.hp) +
                                                             ", so merging would not pay");
        } else if (!grows(prev.damage, cur.damage)) {
            r.fail(ContentReader::child(row_path, "damage"), std::to_string(cur.damage) + " is less than 2.2 times " +
                                                                 prev_name + "'s " + std::to_string(prev.damage) +
                                                                 ", so merging would not pay");
        } else if (cur.cost_gem < prev.cost_gem) {
            r.fail(ContentReader::child(row_path, "cost_gem"),
                   std::to_string(cur.cost_gem) + " is below " + prev_name + "'s " + std::to_string(prev.cost_gem));
        }
    }
}

std::vector<dic_item> read_list(ContentReader& r, const json& doc, const char* key, bool ranged,
                                std::set<std::string>& names) {
    std::vector<dic_item> rows;
    // Minimum and maximum are the same, so the list needs exactly one row per evolution.
    const json* list = r.array(doc, "", key, kEvolutionCount, kEvolutionCount);
    if (!list) return rows;
    for (size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string path = ContentReader::element(key, i);
        auto row = read_row(r, (*list)[i], path, ranged);
        if (!row) break;
        // The set outlives this call, so a ranged unit can't reuse a melee name either.
        if (!names.insert(row->name).second) {
            r.fail(ContentReader::child(path, "name"), "\"" + row->name + "\" is already the name of another unit");
            break;
        }
        rows.push_back(std::move(*row));
    }
    // After a failed row the list is short, but the growth loop then stops at once because r is no
    // longer ok.
    check_growth(r, rows, key);
    return rows;
}

}  // namespace

std::string parse_unit_data(std::string_view json_text, const std::string& file, AnimalLevelData& out) {
    AnimalLevelData table;
    std::string error = read_content_text(json_text, file, [&](ContentReader& r, const json& doc) {
        if (!r.expect_object(doc, "") || !r.only_fields(doc, "", {"animal_levels", "human_levels"})) return;
        std::set<std::string> names;
        table.animal_levels = read_list(r, doc, "animal_levels", /*ranged=*/false, names);
        table.human_levels = read_list(r, doc, "human_levels", /*ranged=*/true, names);
    });
    if (error.empty()) out = std::move(table);
    return error;
}

std::string load_unit_data(const std::filesystem::path& path, AnimalLevelData& out) {
    std::string error;
    const auto text = read_content_file(path, error);
    return text ? parse_unit_data(*text, path.string(), out) : error;
}
