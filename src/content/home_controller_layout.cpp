#include "content/home_controller_layout.h"
// STUB: the ui helper replaces this file.
UIController* build_home_controller(zg::Engine&, zg::GameObject&, const GameData&) { return nullptr; }
