#include "ui/LuckyBoxPopup.h"
// STUB: the ui helper replaces this file.
int32_t LuckyBoxPopup::key_count() { return 0; }
void LuckyBoxPopup::set_key_count(int32_t) {}
void LuckyBoxPopup::OpenBox(int32_t) {}
void LuckyBoxPopup::GetKeysADS() {}
void LuckyBoxPopup::DisplayKeys() {}
