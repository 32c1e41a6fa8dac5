#pragma once
// The object layers of the runner's own pieces. Members stand packed together and shots fly out
// of their midst, so neither meets its own kind, the other, the squad's box that carries them or
// the ground under them: a squad of hundreds costs the physics step no pairs among itself. A
// recruit waiting to join is on a layer of its own, which the squad's box does meet. Enemies
// meet members and shots, not one another, the ground or the squad's box.
namespace zg {
class Engine;
}

namespace runner_layers {
inline constexpr int member = 12;
inline constexpr int bullet = 13;
inline constexpr int squad = 14;
inline constexpr int recruit = 15;
inline constexpr int enemy = 16;
// Names the layers and sets which of them meet; safe to call again.
void apply(zg::Engine& engine);
}  // namespace runner_layers
