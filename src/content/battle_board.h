#pragma once
// The 3D half of the battle: camera, light and fog, the ground, the fifteen cells, the enemy
// slots, the map decorations and the board's props and effects. battle_scene.cpp builds the
// screen panel over it and joins the two to the battle controller.
#include <vector>

namespace zg {
class Engine;
class GameObject;
class ParticleEffect;
}  // namespace zg
class GridSelection;
class Level;
class Tutorial;

struct BattleBoard {
    zg::GameObject* camera = nullptr;
    GridSelection* grid = nullptr;
    Level* level = nullptr;
    Tutorial* tutorial = nullptr;
    zg::ParticleEffect* win_par = nullptr;
    zg::ParticleEffect* gold_level_bonus = nullptr;
    std::vector<zg::GameObject*> level_bonus;
};

// Builds inside the caller's Engine::BuildScope, so the controllers wake with their lists set.
BattleBoard build_battle_board(zg::Engine& engine);
