#pragma once
// The lucky box: a row of closed chests, each hiding a coin prize; each key opens one.
#include <cstdint>

#include "framework/Popup.h"

class LuckyBoxPopup : public Popup {
public:
    // The stored key count (0 to 3).
    static int32_t key_count();
    static void set_key_count(int32_t v);

    void OpenBox(int32_t index);
    void GetKeysADS();
    void DisplayKeys();
};
