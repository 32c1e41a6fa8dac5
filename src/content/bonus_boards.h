#pragma once
// The bonus merge levels' boards: each of the battle's bonus decorations becomes a board with a
// row of units across the ally half (laid in a snake, so one stroke runs through them all), the
// bonus level's enemies on the enemy half, the guiding hand and the line of touched units.
struct UnitTemplates;
class AnimalLevelData;
namespace zg {
class Engine;
class GameObject;
}  // namespace zg

// Row lengths of the boards, in decoration order; they merge into evolutions 6, 8 and 10.
inline constexpr int kBonusRowLengths[] = {5, 8, 12};

void build_bonus_board(zg::Engine& engine, zg::GameObject& board, int board_index, const UnitTemplates& templates);
