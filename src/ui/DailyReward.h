#pragma once
// The daily reward: a seven-day calendar of free units placed straight on the board. The home
// controller passes the day number S to show; the popup offers the plain claim, the same claim
// behind a video, and, once the day is claimed, the next day's units early behind a video. Day S
// pays row (S - 1) mod 7, so day 8 pays the first row again.
#include <any>
#include <cstdint>
#include <vector>

#include "framework/Popup.h"
#include "platform/object.h"
#include "ui/DailyRewardItem.h"

namespace zg {
class Button;
class GameObject;
}  // namespace zg

class DailyReward : public Popup {
public:
    static constexpr int32_t kDays = 7;
    static constexpr float kHighlightTurnSeconds = 2.0f;

    // Set with the screen layout: one card and one highlight per calendar day.
    std::vector<zg::Ref<zg::Button>> btns;
    std::vector<zg::Ref<zg::GameObject>> highlights;
    zg::Ref<zg::GameObject> btn_claim, btn_claimx2, btn_claim_next_day;
    std::vector<DailyRewardItem> rewards;

    bool claimed = false;
    // S, the day number on show (1 = the first counted day).
    int32_t day_count_from_install = 0;

    static int32_t RowOf(int32_t day) { return ((day - 1) % kDays + kDays) % kDays; }
    int32_t Row() const { return RowOf(day_count_from_install); }

    // `data`: the day number, a 32-bit integer.
    void Show(const std::any& data = {}) override;
    void Claim();
    void ClaimX2();
    void ClaimNextDay();
    void ActiveBtnClaimNextDay();
    // A press on day card `index`.
    void OnClickDay(int32_t index);

private:
    void LayOutDays();
    // Stores `day` as claimed and places the units of `row`, in one write. False when the store
    // refused (the player is told; nothing is kept).
    bool GrantRow(int32_t row, int32_t day);
};
