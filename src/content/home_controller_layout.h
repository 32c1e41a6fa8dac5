#pragma once
// The home controller and what it holds on the home screen: the add-coin video button and label,
// the three key slots, the summon button with its "new" tag, the delete button with its drop zone,
// and the popups that follow a fight or a merge (result, new unit, lucky box, delete, rating).
struct GameData;
class UIController;
namespace zg {
class Engine;
class GameObject;
}  // namespace zg

// Builds on `canvas`, where the coin and gem panels and the notice banner already stand.
UIController* build_home_controller(zg::Engine& engine, zg::GameObject& canvas, const GameData& data);
