#pragma once
// The end-of-fight screen, for wins and losses alike: the fight's coins, the level's gems on a
// win, a bonus payout for a video (a sweeping arrow over multiplier boxes), the result for the
// analytics, the rating offer, and Next, which moves the game on.
#include <cstdint>
#include <vector>

#include "framework/Popup.h"
#include "platform/sequence.h"

class WinPopup : public Popup {
public:
    // One run of the app.
    static inline bool isWin = true;
    static inline std::vector<bool> win_chains;
    static inline int64_t coin = 0;

    float x10Coin = 1.0f;
    bool getcoin = false;

    // `data` is a bool, true for a win.
    void Show(const std::any& data = {}) override;
    void Hide() override;
    void Next();
    void GetBonus();
};
