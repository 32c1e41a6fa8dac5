#pragma once
// Coins for the time the player was away, offered when the app comes back after more than four
// minutes: a sixteenth for free, the whole amount for a video. A day or more away pays the
// bundle step (48 times the dearer price) instead of three times it; longer adds nothing.
#include <any>
#include <cstdint>

#include "framework/Popup.h"
#include "platform/object.h"

namespace zg {
class Text;
}

class OfflineEarningPopup : public Popup {
public:
    static constexpr int64_t kDayMinutes = 1440;
    static constexpr int64_t kShortAwayFactor = 3;
    static constexpr int64_t kFreeShare = 16;

    zg::Ref<zg::Text> txt_coin, txt_coin_video;
    int64_t coin = 0, coinVideo = 0;
    // Set once this opening has paid; nothing pays twice (a second tap while it closes, a
    // video's reward after the free claim).
    bool paid = false;

    // The video amount for `minutes` away with the dearer unit price `dearer`.
    static int64_t Amount(int64_t minutes, int64_t dearer);

    // `data`: the minutes away, a 64-bit integer.
    void Show(const std::any& data = {}) override;
    void Hide() override;
    void Claim();
    void ClaimX2();

private:
    void Pay(int64_t amount);
};
