#pragma once
// The game's scenes in the build's order: the splash (0) and the game scene (1). The app calls
// this once, before loading scene 0.
namespace zg {
class Engine;
}

void register_game_scenes(zg::Engine& engine);
