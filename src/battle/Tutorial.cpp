#include "battle/Tutorial.h"
// STUB: the level helper replaces this file.
void Tutorial::SetBtns(zg::GameObject*, zg::GameObject*, zg::GameObject*, zg::GameObject*) {}
void Tutorial::LoadLevel(int32_t) {}
void Tutorial::OnClickBuyHuman() {}
void Tutorial::OnClickBuyAnimal() {}
void Tutorial::OnMerge() {}
void Tutorial::OnMoveAlly() {}
bool Tutorial::CompleteTutorial() const { return true; }
