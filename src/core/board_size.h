#pragma once
// The two halves of the battle board. The board content builds exactly this many cells and
// enemy slots; the saved team and the level list are checked against them.
#include <cstdint>

// Ally cells, in the board's cell order (cell k = index k).
inline constexpr int32_t kBoardCellCount = 15;
// Enemy slots on the far half; no level may field a larger army.
inline constexpr int32_t kEnemySlotCount = 15;

constexpr bool is_valid_cell(int32_t index) { return index >= 0 && index < kBoardCellCount; }
