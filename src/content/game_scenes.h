#pragma once
// The game's scenes in the build's order: the splash (0) and the game scene (1). The app loads
// the data folder first (load_game_data), stops with the error if there is one, then calls this
// once, before loading scene 0. The scenes keep `data` for as long as the engine keeps them.
// Registering also adds the game's sound effects to engine.audio().
#include <memory>

namespace zg {
class Engine;
}
struct GameData;

void register_game_scenes(zg::Engine& engine, std::shared_ptr<const GameData> data);
// The same scenes over empty content and blank ad settings: for tools and tests that need
// neither the authored data nor real ad units.
void register_game_scenes(zg::Engine& engine);
