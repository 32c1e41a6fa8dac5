/*
 * Gathers the home screen's state into one JSON reply, read afresh each time the registered
 * provider runs. Calendar values come through PrefData and the device clock, the rest from the
 * live UIController, its popups and some static fields. Popups appear by name in two lists, those
 * queued and those open, and then each popup that exists adds a section with its own figures.
 */
#include "app/home_report.h"

#include "app/state_registry.h"
#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/services/device_clock.h"
#include "platform/services/device_services.h"
#include "platform/ui/text.h"
#include "ui/DailyReward.h"
#include "ui/GiftPopup.h"
#include "ui/LuckyWheelPopup.h"
#include "ui/OfflineEarningPopup.h"
#include "ui/Only1TimePopup.h"
#include "ui/UIController.h"

namespace zg {
namespace {

// A missing popup counts as closed, and so does one whose parent is inactive, because the whole
// hierarchy is asked.
bool open(const Component* c) { return c && c->game_object().active_in_hierarchy(); }

Reply home_report(Engine& engine) {
    UIController* ui = UIController::instace;
    // Everything below reads through this pointer, so without a controller the reply stops at the
    // one key.
    if (!ui) return Reply{{"loaded", false}};
    PrefData pref(engine);
    Reply r{{"loaded", true},
            {"login_day", pref.login_day()},
            {"today", static_cast<int64_t>(engine.device().clock().today())},
            {"day_count_from_install", pref.day_count_from_install()},
            {"day_claimed", pref.day_claimed()},
            {"login_time", pref.login_time()},
            {"now_minutes", pref.now_minutes()},
            {"start_day_by_level", UIController::start_day_by_level},
            {"show_daily_after_first_level", UIController::show_daily_after_first_level},
            {"free_spin", UIController::free_spin},
            {"spin_at", LuckyWheelPopup::spin_at},
            {"free_spin_in", ui->FreeSpinRemaining()}};
    const Text* label = ui->txt_lucky_wheel_cd.get();
    // A missing label is reported as an empty string, so the key is present either way.
    r["wheel_label"] = label ? std::string(label->text()) : std::string();

    Reply queued = Reply::array();
    // The offline flag can still be set while its popup is showing, so an open popup is left out
    // here and appears only under "open". The raw flag is reported separately as
    // "offline_waiting". The other three depend on their flags alone.
    if (ui->waiting_for_show_offline_earning && !open(ui->offlineEarningPopup.get()))
        queued.push_back("OfflineEarningPopup");
    if (ui->daily_waiting) queued.push_back("DailyRewardPopup");
    if (ui->offer_waiting) queued.push_back("Only1TimePopup");
    if (ui->wheel_waiting) queued.push_back("LuckyWheelPopup");
    r["queued"] = std::move(queued);

    Reply shown = Reply::array();
    const auto add = [&shown](const char* name, const Component* c) {
        if (open(c)) shown.push_back(name);
    };
    add("OfflineEarningPopup", ui->offlineEarningPopup.get());
    add("DailyRewardPopup", ui->dailyRewardPopup.get());
    add("Only1TimePopup", ui->only1TimePopup.get());
    add("LuckyWheelPopup", ui->luckyWheelPopup.get());
    add("GiftPopup", ui->giftPopup.get());
    r["open"] = std::move(shown);

    r["offline_waiting"] = ui->waiting_for_show_offline_earning;
    // This section and those after it are left out when the popup does not exist, so a reader must
    // allow for the missing key. A popup that exists but is closed is still reported.
    if (const OfflineEarningPopup* p = ui->offlineEarningPopup.get())
        r["offline_earning"] = Reply{{"coin", p->coin}, {"coin_video", p->coinVideo}};
    if (const DailyReward* p = ui->dailyRewardPopup.get())
        r["daily_reward"] = Reply{{"day", p->day_count_from_install}, {"row", p->Row()}};
    if (const LuckyWheelPopup* p = ui->luckyWheelPopup.get()) {
        Reply slices = Reply::array();
        // Slices keep the order of the rewards list. A type other than key is reported as "coin".
        for (const LuckyReward& s : p->rewards)
            slices.push_back(Reply{{"type", s._type == LuckyReward::type::key ? "key" : "coin"},
                                   {"count", s.count},
                                   {"priority", s.priority}});
        r["wheel"] = Reply{{"slices", std::move(slices)}, {"spinning", !p->spin_completed}, {"won", p->won_index}};
    }
    if (const GiftPopup* p = ui->giftPopup.get()) r["gift"] = Reply{{"coin", p->coin}};
    if (const Only1TimePopup* p = ui->only1TimePopup.get()) r["offer"] = Reply{{"price_coin", p->price_coin}};
    return r;
}

}  // namespace

void add_home_state(StateRegistry& state, Engine& engine) {
    // The engine is captured by reference, so it must outlive the registered provider.
    state.add("home", [&engine] { return home_report(engine); });
}

}  // namespace zg
