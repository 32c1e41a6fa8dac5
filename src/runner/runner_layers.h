#pragma once
// The object layers of the runner's own pieces. Members stand packed together and shots fly out
// of their midst, so neither meets its own kind nor the other: a squad of hundreds costs the
// physics step no pairs among itself.
namespace zg {
class Engine;
}

namespace runner_layers {
inline constexpr int member = 12;
inline constexpr int bullet = 13;
// Names the layers and sets which of them meet; safe to call again.
void apply(zg::Engine& engine);
}  // namespace runner_layers
