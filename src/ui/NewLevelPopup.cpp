#include "ui/NewLevelPopup.h"
// STUB: the ui helper replaces this file.
void NewLevelPopup::Show(const std::any& data) { Popup::Show(data); }
void NewLevelPopup::Hide() { Popup::Hide(); }
void NewLevelPopup::ShowAddCoin() {}
