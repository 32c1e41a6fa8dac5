#pragma once
// What the automation reports of the battle: the board cell by cell, and the `battle` state
// (level, result, both armies, prices, the fight's coins, the lesson, the open popups).
#include "app/reply.h"

class LevelControl;

namespace zg {
class Engine;
class StateRegistry;

// Fifteen entries in cell order: null for a free cell, else {"kind", "evolution"} of the living
// ally standing there.
Reply board_cells_report(const LevelControl& battle);
// The `battle` provider; reports {"loaded": false} while no battle controller exists.
void add_battle_state(StateRegistry& state, Engine& engine);

}  // namespace zg
