// The home screen's bookkeeping of time: the last time seen and the offline-earning check, the
// calendar days behind the daily reward and the free spin, and the wheel's countdown label.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/services/device_clock.h"
#include "platform/services/device_services.h"
#include "platform/services/lifecycle_events.h"
#include "platform/services/local_date_time.h"
#include "platform/store/store_transaction.h"
#include "platform/ui/text.h"
#include "ui/BattleLink.h"
#include "ui/LuckyWheelPopup.h"
#include "ui/OfflineEarningPopup.h"
#include "ui/UIController.h"

using namespace zg;

void UIController::StoreLoginTime() {
    PrefData pref(engine());
    if (pref.now_minutes() >= pref.login_time()) pref.set_login_time();
}

void UIController::ListenToTheApp() {
    LifecycleEvents& life = engine().device().lifecycle();
    Ref<UIController> self(this);
    pause_listener_ = life.add_pause_listener([self](bool paused) {
        UIController* ui = self.get();
        if (!ui) return;
        if (paused) {
            ui->StoreLoginTime();
        } else if (!IsOpen(ui->offlineEarningPopup.get())) {
            // An offline earning already on show is the one for this absence.
            ui->StartOfflineEarningCheck();
        }
    });
    quit_listener_ = life.add_quit_listener([self] {
        if (UIController* ui = self.get()) ui->StoreLoginTime();
    });
}

void UIController::StopListening() {
    LifecycleEvents& life = engine().device().lifecycle();
    life.remove_listener(pause_listener_);
    life.remove_listener(quit_listener_);
    pause_listener_ = quit_listener_ = 0;
}

void UIController::StartOfflineEarningCheck() {
    stop_sequence(offline_check_);
    offline_check_ = start_sequence(IECheckOfflineEarning());
}

Sequence UIController::IECheckOfflineEarning() {
    int64_t diff = 0;
    {
        PrefData pref(engine());
        diff = pref.now_minutes() - pref.login_time();
    }
    log_info("minutes: " + std::to_string(diff));
    // A clock turned back gives a negative time away: nothing is offered.
    waiting_for_show_offline_earning = diff > kOfflineMinMinutes;
    if (!waiting_for_show_offline_earning) co_return;
    // The level is loaded and priced, and no lesson is on the board.
    co_await wait_until([] {
        const BattleLink* battle = BattleLink::instance;
        return battle && battle->PriceAnimal() > 0 && !battle->LessonRunning();
    });
    if (OfflineEarningPopup* popup = offlineEarningPopup.get()) {
        popup->Show(diff);
    } else {
        waiting_for_show_offline_earning = false;
    }
    StoreLoginTime();
}

void UIController::DayCheck(int64_t local_seconds) {
    PrefData pref(engine());
    const int32_t today = static_cast<int32_t>(std::clamp<int64_t>(day_number(local_seconds), 0, INT32_MAX));
    const int32_t login_day = pref.login_day();
    const int32_t level_unlock = pref.level_unlock();
    // Only a later day is a new one: a clock turned back counts as the day last seen, so it
    // cannot hand out another day's reward or free spin.
    const bool new_day = today > login_day;
    bool pending = !new_day && pref.day_claimed() < pref.day_count_from_install();
    if (level_unlock > start_day_by_level && !show_daily_after_first_level) pending = true;
    if (!pending && !new_day) return;

    const int32_t count = pref.day_count_from_install();
    int32_t next_count = count;
    if (!pending)
        next_count = count < INT32_MAX ? count + 1 : count;
    else if (level_unlock == 2)
        next_count = 1;
    {
        StoreTransaction tx(engine().store());
        if (new_day) pref.set_login_day(today);
        if (next_count != count) pref.set_day_count_from_install(next_count);
        if (!tx.commit()) {
            NoticeNotStored();
            return;
        }
    }
    if (new_day) free_spin = true;
    if (next_count >= 1 && engine().time().game_time > kDailyAfterSeconds) {
        show_daily_after_first_level = true;
        stop_sequence(daily_seq_);
        daily_seq_ = start_sequence(IEDailyReward());
    }
}

float UIController::FreeSpinRemaining() const {
    const float remaining = LuckyWheelPopup::spin_at + static_cast<float>(wheel_cd_duration) -
                            static_cast<float>(engine().time().game_time);
    return std::max(remaining, 0.0f);
}

void UIController::WheelCountdown() {
    stop_sequence(ieWheelCountdown);
    ieWheelCountdown = start_sequence(IEWheelCountdown());
}

Sequence UIController::IEWheelCountdown() {
    for (;;) {
        const float remaining = FreeSpinRemaining();
        Text* label = txt_lucky_wheel_cd.get();
        if (remaining <= 0.0f) {
            if (label) label->set_text("FREE SPIN");
            co_return;
        }
        if (label) {
            const int32_t whole = static_cast<int32_t>(remaining);
            char text[32];
            std::snprintf(text, sizeof text, "FREE SPIN\n%02d:%02d", whole / 60 % 60, whole % 60);
            label->set_text(text);
        }
        co_await wait_seconds(1.0f);
    }
}
