#include "ui/DeletePopup.h"
// STUB: the ui helper replaces this file.
void DeletePopup::Show(const std::any& data) { Popup::Show(data); }
void DeletePopup::Confirm() {}
