#pragma once
// Shown when a merge reaches an evolution new to the player: the new unit, its stats, and coins
// for a video.
#include <cstdint>

#include "framework/Popup.h"

class NewLevelPopup : public Popup {
public:
    int64_t coin_add_video = 0;

    // `data` is a std::vector<int32_t> {kind, evolution index}, kind 0 melee, 1 ranged.
    void Show(const std::any& data = {}) override;
    void Hide() override;
    void ShowAddCoin();
};
