#include "ui/UIController.h"
// STUB: the ui helper replaces this file.
void UIController::ReloadLevel() {}
void UIController::UpdateAddCoinText() {}
void UIController::ShowAddCoin() {}
void UIController::ShowLuckyBox() {}
zg::GameObject* UIController::GetKey() { return nullptr; }
void UIController::AddKeyData() {}
void UIController::AddKeyUI() {}
void UIController::ShowNewSummonTag() {}
void UIController::HideSummon() {}
void UIController::Notice(const char*, bool) {}
void UIController::awake() { instace = this; }
void UIController::on_destroy() { if (instace == this) instace = nullptr; }
