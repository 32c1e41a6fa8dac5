#include "runner/Run_LevelController.h"
// STUB: the lead replaces this file.
void Run_LevelController::ReloadRun() {}
void Run_LevelController::awake() { instance = this; }
void Run_LevelController::start() {}
void Run_LevelController::on_destroy() { if (instance == this) instance = nullptr; }
zg::Sequence Run_LevelController::IEStart() { co_return; }
