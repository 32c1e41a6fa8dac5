#include "battle/GridSelection.h"
// STUB: the level helper replaces this file.
void GridSelection::SetAllyToGrid(Ally&, zg::GameObject&) {}
void GridSelection::UnSelectGrid() {}
void GridSelection::StartFight() {}
void GridSelection::ReloadLevel() {}
void GridSelection::awake() {}
void GridSelection::on_enable() {}
void GridSelection::update() {}
