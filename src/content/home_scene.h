#pragma once
// The game scene (number 1): its controllers (the sound control with its effect players, the
// object pool with the runner pools, the popup canvas UIManager), the home screen's canvas with
// the coin and gem counters and the notice banner, and the timed loading cover; with the game's
// content also the home controller with its popups, the battle (board, panel and controller) and
// the runner's controller. Every load of scene 1 builds all of these anew.
namespace zg {
class Engine;
}
struct GameData;

void build_home_scene(zg::Engine& engine, const GameData& data);
// The same over empty content, for tests of the screen alone.
void build_home_scene(zg::Engine& engine);
