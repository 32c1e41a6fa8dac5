#include "battle/Level.h"
// STUB: the level helper replaces this file.
void Level::Reload(int32_t) {}
zg::GameObject* Level::Spawn(Pool&) { return nullptr; }
void Level::OnClickGift() {}
void Level::awake() {}
