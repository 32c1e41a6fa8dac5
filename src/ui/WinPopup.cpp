#include "ui/WinPopup.h"
// STUB: the ui helper replaces this file.
void WinPopup::Show(const std::any& data) { Popup::Show(data); }
void WinPopup::Hide() { game_object().set_active(false); }
void WinPopup::Next() {}
void WinPopup::GetBonus() {}
