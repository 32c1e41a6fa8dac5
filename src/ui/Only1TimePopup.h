#pragma once
// The offer of the day, opened at every fifth level: a fixed set of units for twice the dearer
// unit price in coins, or for a video. The units go on random free cells as a daily reward's do.
#include <cstdint>

#include "framework/Popup.h"
#include "platform/object.h"
#include "ui/DailyRewardItem.h"

namespace zg {
class Text;
}

class Only1TimePopup : public Popup {
public:
    static constexpr int64_t kPriceFactor = 2;
    // What the player is told when the board has no free cell for the units.
    static constexpr const char* kBoardFull = "No free cell on the board!";

    int64_t price_coin = 0;
    DailyRewardItem reward;  // set with the screen layout (data/rewards.json)
    zg::Ref<zg::Text> txt_price;
    // Set once this opening has granted its units.
    bool bought = false;

    void Claim();
    void ClaimByVideo();

    void on_enable() override;

private:
    // False (the player told) when there is a battle but no free cell for any unit.
    bool RoomOnBoard() const;
    // Places the units; `cost` coins are taken in the same write. False when nothing was kept.
    bool Grant(int64_t cost);
};
