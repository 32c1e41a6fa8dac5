#pragma once
// The player's army as it stands on the board between fights, and its stored text
// {"positions":[{"type":0,"evolution":0,"index_pos":2}]} (no white space, fields in this order,
// enumerations as integers).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/animal_type.h"

struct team_position {
    // Copied from the ally's template, so a laser ally is saved as humanLaser.
    animal_type type = animal_type::animal;
    ::evolution evolution = ::evolution::e1;
    int32_t index_pos = 0;  // board cell
    bool operator==(const team_position&) const = default;
};

class current_team {
public:
    std::vector<team_position> positions;  // in the order the allies were added

    current_team() = default;
    explicit current_team(std::vector<team_position> list) : positions(std::move(list)) {}

    // First entry on that cell, or null.
    const team_position* find_by_cell(int32_t index_pos) const;
    // Removes the first entry on that cell; false when there is none.
    bool remove_by_cell(int32_t index_pos);

    std::string to_text() const;
};

// What reading a stored team text found.
struct TeamTextRead {
    // Empty when the text is not a team at all (not JSON, no "positions" list).
    std::optional<current_team> team;
    // Entries left out: a kind, evolution or cell out of range, a missing or non-integer
    // field, or a second unit on a cell already taken.
    int32_t dropped = 0;
    std::string problem;  // the first thing wrong, for the log; empty when all was well
};

TeamTextRead read_team_text(std::string_view text);
