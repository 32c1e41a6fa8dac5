#pragma once
// Restoring the saved team at a level load without ever losing the player's army to a bad text.
#include <cstdint>
#include <optional>

#include "core/current_team.h"

class PrefData;

struct SavedTeamLoad {
    // Empty: start as a new player (nothing stored, nothing readable, or no entry that can
    // stand on the board). Otherwise the entries that can be placed, in stored order.
    std::optional<current_team> team;
    // The stored text was not used in full and a copy of it is kept under
    // "current_team_unreadable".
    bool kept_aside = false;
    int32_t dropped = 0;  // entries left out of a readable text
};

// Reads "current_team". A text that cannot be read, or that holds entries which cannot stand
// on the board, is copied untouched under "current_team_unreadable" (the latest such text
// wins) and logged; the good entries are restored. "current_team" itself is left as it is: the
// next save writes the army the player actually has.
SavedTeamLoad load_saved_team(PrefData& prefs);
