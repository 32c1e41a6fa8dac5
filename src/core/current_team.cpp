/*
 * Finds and removes a team's units by board cell, and turns the team into its stored JSON text and
 * back. Reading does not throw on malformed JSON: unusable text yields only a problem message,
 * while a bad entry is dropped and the rest are kept. The reader uses find_by_cell on the entries
 * accepted so far to keep each cell to one unit.
 */
#include "core/current_team.h"

#include <nlohmann/json.hpp>

#include "core/board_size.h"

// The pointer leads into positions, so adding or removing units can leave it dangling.
const team_position* current_team::find_by_cell(int32_t index_pos) const {
    for (const auto& p : positions) {
        if (p.index_pos == index_pos) return &p;
    }
    return nullptr;
}

bool current_team::remove_by_cell(int32_t index_pos) {
    for (auto it = positions.begin(); it != positions.end(); ++it) {
        if (it->index_pos == index_pos) {
            // Erasing invalidates the iterator, so the loop must end here.
            positions.erase(it);
            return true;
        }
    }
    return false;
}

std::string current_team::to_text() const {
    // Written by hand: the stored form is fixed to the byte, field order included.
    std::string text = "{\"positions\":[";
    // A melee e3 on cell 4 is written as type 0, evolution 2, index_pos 4. An empty team still
    // gets its empty list, which read_team_text accepts.
    for (size_t i = 0; i < positions.size(); ++i) {
        const auto& p = positions[i];
        if (i > 0) text += ',';
        text += "{\"type\":";
        text += std::to_string(static_cast<int32_t>(p.type));
        text += ",\"evolution\":";
        text += std::to_string(evolution_index(p.evolution));
        text += ",\"index_pos\":";
        text += std::to_string(p.index_pos);
        text += '}';
    }
    text += "]}";
    return text;
}

namespace {

std::optional<int32_t> int_field(const nlohmann::json& entry, const char* name) {
    auto it = entry.find(name);
    // A number written with a fraction, even 2.0, does not count as an integer.
    if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<int64_t>();
    // Checked while still 64 bits wide: 4294967296 would otherwise narrow to 0 and pass as a valid
    // kind.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

// Why an entry cannot stand on the board, or empty when it can.
std::string entry_problem(const nlohmann::json& entry, const current_team& kept, team_position& out) {
    if (!entry.is_object()) return "an entry is not an object";
    const auto type = int_field(entry, "type");
    const auto evo = int_field(entry, "evolution");
    const auto cell = int_field(entry, "index_pos");
    if (!type || !evo || !cell) return "an entry lacks an integer type, evolution or index_pos";
    if (!is_valid_animal_type(*type)) return "unknown unit kind " + std::to_string(*type);
    if (!is_valid_evolution(*evo)) return "evolution " + std::to_string(*evo) + " out of range";
    if (!is_valid_cell(*cell)) return "cell " + std::to_string(*cell) + " is not on the board";
    // Only accepted entries are in kept, so the first valid unit on a cell wins and a dropped one
    // does not block it.
    if (kept.find_by_cell(*cell)) return "a second unit on cell " + std::to_string(*cell);
    // Written only once every check has passed, so the casts to the enums are in range.
    out = team_position{static_cast<animal_type>(*type), static_cast<evolution>(*evo), *cell};
    return {};
}

}  // namespace

TeamTextRead read_team_text(std::string_view text) {
    TeamTextRead result;
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        result.problem = doc.is_discarded() ? "not readable JSON" : "not a JSON object";
        return result;
    }
    const auto list = doc.find("positions");
    if (list == doc.end() || !list->is_array()) {
        result.problem = "no \"positions\" list";
        return result;
    }
    current_team team;
    team.positions.reserve(list->size());
    for (const auto& entry : *list) {
        team_position p;
        std::string problem = entry_problem(entry, team, p);
        if (problem.empty()) {
            team.positions.push_back(p);
            continue;
        }
        // Counts every rejected entry, while problem keeps the first reason only.
        ++result.dropped;
        if (result.problem.empty()) result.problem = std::move(problem);
    }
    // Reached even if every entry was dropped; the team is then empty.
    result.team = std::move(team);
    return result;
}
