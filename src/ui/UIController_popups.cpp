// The popups that open by themselves when the player comes back to the board (daily reward,
// offer of the day, lucky wheel), each waiting until the others and the offline earning are
// out of the way, and the home buttons of the wheel and the gift.
#include <cstdint>

#include "core/pref_data.h"
#include "framework/Popup.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "ui/BattleLink.h"
#include "ui/DailyReward.h"
#include "ui/GiftPopup.h"
#include "ui/LuckyWheelPopup.h"
#include "ui/Only1TimePopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

using namespace zg;

bool UIController::IsOpen(const Component* popup) { return popup && popup->game_object().active_self(); }

bool UIController::AutomaticPopupsHeld() const {
    if (waiting_for_show_offline_earning) return true;
    if (const BattleLink* battle = BattleLink::instance; battle && battle->LessonRunning()) return true;
    // Nothing opens over another popup of the home screen (a result, the lucky box, a shop).
    if (const GameObject* layer = popups.get())
        for (size_t i = 0; i < layer->child_count(); ++i)
            if (layer->child(i)->active_self()) return true;
    return false;
}

void UIController::StartAutomaticPopups() {
    // This return decides afresh: what an earlier return left waiting is dropped.
    stop_sequence(wheel_seq_);
    stop_sequence(offer_seq_);
    wheel_waiting = offer_waiting = false;
    wheel_seq_ = start_sequence(IELuckyWheel());
    offer_seq_ = start_sequence(IEOfferOfTheDay());
}

Sequence UIController::IEDailyReward() {
    daily_waiting = true;
    const auto clear = [this] {
        return !IsOpen(only1TimePopup.get()) && !IsOpen(luckyWheelPopup.get()) && !AutomaticPopupsHeld();
    };
    co_await wait_until(clear);
    co_await next_frame();
    co_await wait_until(clear);
    daily_waiting = false;
    if (DailyReward* popup = dailyRewardPopup.get()) popup->Show(PrefData(engine()).day_count_from_install());
}

Sequence UIController::IEOfferOfTheDay() {
    offer_waiting = true;
    co_await wait_seconds(kOfferDelay);
    if (const BattleLink* battle = BattleLink::instance; battle && battle->BonusLevelPlaying()) {
        offer_waiting = false;
        co_return;
    }
    co_await wait_until(
        [this] { return !IsOpen(dailyRewardPopup.get()) && !IsOpen(luckyWheelPopup.get()) && !AutomaticPopupsHeld(); });
    offer_waiting = false;
    const int32_t level = PrefData(engine()).level_unlock();
    if (level >= 3 && level % kOfferEveryLevels == 0)
        if (Only1TimePopup* popup = only1TimePopup.get()) popup->Show();
}

Sequence UIController::IELuckyWheel() {
    if (PrefData(engine()).level_unlock() < kWheelFromLevel || WinPopup::isWin) co_return;
    wheel_waiting = true;
    co_await wait_seconds(kWheelDelay);
    co_await wait_until(
        [this] { return !IsOpen(dailyRewardPopup.get()) && !IsOpen(only1TimePopup.get()) && !AutomaticPopupsHeld(); });
    wheel_waiting = false;
    LuckyWheelPopup* popup = luckyWheelPopup.get();
    if (!popup) co_return;
    const bool free = free_spin;
    free_spin = false;
    popup->Show(free);
}

void UIController::BtnLuckyWheel() {
    if (PrefData(engine()).level_unlock() <= kWheelFromLevel - 1) {
        Notice("Please unlock level 7", false);
        return;
    }
    if (LuckyWheelPopup* popup = luckyWheelPopup.get()) popup->Show(FreeSpinRemaining() <= 0.0f);
}

void UIController::ShowGift() {
    if (GiftPopup* popup = giftPopup.get()) popup->Show();
}
