#pragma once
// The battle half of the home scene: camera and light in the board pose, the fifteen ally cells
// with their highlights, the enemy slots, the eleven map decorations, the gift button, the
// tutorial's overlay and arrows, the preparation panel with the buy buttons, price labels, level
// caption and progress marks, and the battle controller wired to all of it.
struct GameData;
class LevelControl;
class UIController;
namespace zg {
class Engine;
class GameObject;
}  // namespace zg

// `canvas` is the home screen's canvas (the battle's buttons go on it); `ui` the home controller
// already built on it.
LevelControl* build_battle(zg::Engine& engine, zg::GameObject& canvas, const GameData& data, UIController& ui);
