/*
 * Lays out the calendar for the day on show and pays its claims. Show takes the day number and
 * picks the buttons, and LayOutDays turns the number into a row of cards and highlights. The plain
 * claim and both video claims pay through GrantRow, then ActiveBtnClaimNextDay moves the popup on
 * by a day. They share `claimed`, which is set before a grant and cleared when the grant fails or
 * the next day goes on show.
 */
#include "ui/DailyReward.h"

#include "core/pref_data.h"
#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "ui/BattleLink.h"
#include "ui/HomeRewards.h"
#include "ui/UIController.h"

using namespace zg;

void DailyReward::Show(const std::any& data) {
    Popup::Show(data);
    // Data that is empty or of another type leaves the earlier day number in place, because the
    // pointer form of any_cast gives null instead of throwing.
    if (const int32_t* day = std::any_cast<int32_t>(&data)) day_count_from_install = *day;
    claimed = false;
    const bool taken = PrefData(engine()).day_claimed() == day_count_from_install;
    set_active(btn_claim, !taken);
    set_active(btn_claimx2, !taken);
    set_active(btn_claim_next_day, taken);
    LayOutDays();
}

// Day 10 is row 2: cards 0 and 1 stop reacting, cards 2 to 6 stay pressable, and only highlight 2
// is lit.
void DailyReward::LayOutDays() {
    const int32_t r = Row();
    for (size_t i = 0; i < btns.size(); ++i)
        if (Button* card = btns[i].get()) card->set_interactable(static_cast<int32_t>(i) >= r);
    for (size_t i = 0; i < highlights.size(); ++i) {
        GameObject* h = highlights[i].get();
        if (!h) continue;
        h->set_active(static_cast<int32_t>(i) == r);
        // One endless turn per highlight: a layout restarts it rather than adding another.
        engine().tweens().kill(h);
        engine()
            .tweens()
            .local_rotate(*h, {0.0f, 0.0f, -360.0f}, kHighlightTurnSeconds, RotateMode::LocalAxisAdd)
            .set_loops(-1, LoopType::Incremental);
    }
}

void DailyReward::OnClickDay(int32_t index) {
    if (index > Row()) UIController::Notice("The next day's reward", false);
}

bool DailyReward::GrantRow(int32_t row, int32_t day) {
    const auto store_day = [day](PrefData& pref) { pref.set_day_claimed(day); };
    // A row beyond the reward list gives no units, yet the day is still stored as claimed below.
    const DailyRewardItem* units = row >= 0 && static_cast<size_t>(row) < rewards.size() ? &rewards[row] : nullptr;
    std::optional<int32_t> placed;
    if (BattleLink* battle = BattleLink::instance; battle && units) {
        placed = battle->GrantUnits(units->items, store_day);
    } else {
        PrefData pref(engine());
        store_day(pref);
        if (!pref.all_stored()) UIController::NoticeNotStored();
        placed = pref.all_stored() ? std::optional<int32_t>(0) : std::nullopt;
    }
    // An empty result means the claim failed; 0 is a success that placed no unit and so shows no
    // notice about allies.
    if (!placed) return false;
    if (*placed > 0) UIController::Notice("Congra, you got some allies!", true);
    return true;
}

void DailyReward::Claim() {
    if (claimed) return;
    // Set before the grant so that a second call during it returns at once; a refused grant clears
    // it and the player can try again.
    claimed = true;
    if (!GrantRow(Row(), day_count_from_install)) {
        claimed = false;
        return;
    }
    ActiveBtnClaimNextDay();
}

void DailyReward::ClaimX2() {
    if (claimed) return;
    // The callback holds a Ref instead of `this`, since the popup may be gone when the video ends.
    Ref<DailyReward> self(this);
    HomeRewards::ShowVideo(
        engine(), where::rw_x2_daily_reward,
        [self] {
            DailyReward* p = self.get();
            // The day on show may have been claimed while the video played.
            if (!p || p->claimed || PrefData(p->engine()).day_claimed() == p->day_count_from_install) return;
            p->Claim();
        },
        [] { UIController::Notice("Watch failed, try again!", false); }, "Watch to claim today's reward");
}

void DailyReward::ClaimNextDay() {
    if (claimed) return;
    Ref<DailyReward> self(this);
    HomeRewards::ShowVideo(
        engine(), where::btn_claim_daily_next_day,
        [self] {
            DailyReward* p = self.get();
            if (!p || p->claimed) return;
            p->claimed = true;
            // Counts from the stored day, not from the day on show: with day 7 stored, `next` is 8
            // and pays row 0. At the top of the range the number stays put instead of overflowing.
            const int32_t claimed_day = PrefData(p->engine()).day_claimed();
            const int32_t next = claimed_day < INT32_MAX ? claimed_day + 1 : claimed_day;
            if (!p->GrantRow(RowOf(next), next)) {
                p->claimed = false;
                return;
            }
            p->ActiveBtnClaimNextDay();
        },
        [] { UIController::Notice("Watch failed, try again!", false); }, "Watch to claim tomorrow's reward now");
}

// Clears `claimed` so that the guard lets the next claim through. Going from day 7 to 8 wraps the
// layout to row 0, which makes all seven cards pressable again.
void DailyReward::ActiveBtnClaimNextDay() {
    claimed = false;
    set_active(btn_claim, false);
    set_active(btn_claimx2, false);
    set_active(btn_claim_next_day, true);
    if (day_count_from_install < INT32_MAX) ++day_count_from_install;
    LayOutDays();
}
