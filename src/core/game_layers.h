#pragma once
// The object layers the battle board uses: the cells, the two armies and the ground the drag ray
// lands on. Named once at start-up (and by any test that builds a board).
namespace game_layers {
inline constexpr int grid = 8;
inline constexpr int ally = 9;
inline constexpr int enemy = 10;
inline constexpr int ground = 11;
// Names the layers above; safe to call again.
void register_names();
}  // namespace game_layers
