#pragma once
// The game scene (number 1) as it stands: the home screen's canvas with the coin and gem
// counters and the notice banner, and the timed loading cover.
namespace zg {
class Engine;
}

void build_home_scene(zg::Engine& engine);
