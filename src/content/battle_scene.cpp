#include "content/battle_scene.h"
// STUB: the level helper replaces this file.
LevelControl* build_battle(zg::Engine&, zg::GameObject&, const GameData&, UIController&) { return nullptr; }
