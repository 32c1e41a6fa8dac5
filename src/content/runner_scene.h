#pragma once
// The runner stage of the game scene: its controller with the tracks of the data (templates and
// placed-objects records), the skull effects, the runner's screens and squad, the runner camera
// on the board's camera, and which objects each presentation shows.
namespace zg {
class Engine;
class GameObject;
}  // namespace zg
class UIController;
struct GameData;

class Run_LevelController;

// `camera` is the scene's main camera (the board's); `battle_ui` the board's preparation panel.
Run_LevelController* build_runner(zg::Engine& engine, const GameData& data, zg::GameObject* camera,
                                  zg::GameObject* battle_ui, const UIController* ui);
