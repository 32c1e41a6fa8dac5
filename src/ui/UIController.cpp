/*
 * Runs the home screen: it registers the one shared instance, refreshes the buttons, key slots and
 * labels on each return to the board, and pays out the add-coin video. Progress is read from the
 * stored preferences, while prices come from the running battle, which may be absent. Work that
 * must wait is put on delayed calls that hold a Ref and check it before use. Layout references are
 * checked as well, so a screen without some button or popup still works.
 */
#include "ui/UIController.h"

#include <algorithm>
#include <string>

#include "core/pref_data.h"
#include "core/pref_keys.h"
#include "framework/Popup.h"
#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/services/device_clock.h"
#include "platform/services/device_services.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "services/MirekXBRINDLE.h"
#include "ui/BattleLink.h"
#include "ui/CoinMath.h"
#include "ui/HomeRewards.h"
#include "ui/LuckyBoxPopup.h"
#include "ui/NotiPopup.h"
#include "ui/Utils.h"

using namespace zg;

namespace {

constexpr int32_t kMaxKeys = kKeySlotCount;
// Level numbers from which the add-coin video pays a bundle of the dearer price.
constexpr int32_t kBundle4FromLevel = 20;
// Tested before the lower bound in UpdateAddCoinText, since a level of 25 or more meets both.
constexpr int32_t kBundle7FromLevel = 25;

// A slot without the second picture only shows or hides the first.
void show_key_images(GameObject& slot, bool collected) {
    if (slot.child_count() > 0) slot.child(0)->set_active(collected);
    if (slot.child_count() > 1) slot.child(1)->set_active(!collected);
}

}  // namespace

void UIController::awake() {
    // Tall screens fit the layout's width, the others its height.
    if (Canvas* canvas = root_canvas_of(game_object())) {
        // For example, 1080 by 2400 gives a ratio of 2.22 and fits the width (0), while 1536 by
        // 2048 gives 1.33 and fits the height (1). The test on w keeps a zero width out of the
        // division.
        const float w = static_cast<float>(engine().screen_width());
        const float h = static_cast<float>(engine().screen_height());
        canvas->set_match_width_or_height(w > 0.0f && h / w >= kTallScreenRatio ? 0.0f : 1.0f);
    }
    // Leaving here, before the listeners and the offline check are started, keeps a second
    // controller from storing times or offering the earning twice.
    if (instace && instace != this) {
        log_warning("a second home controller was made; it removes itself");
        engine().destroy(&game_object());
        return;
    }
    instace = this;
    ListenToTheApp();
    StartOfflineEarningCheck();
}

void UIController::start() {
    ApplySoundSettings();
    // Controls built onto the home canvas after the popups (the battle's buy panel) must not
    // draw over an open popup; the notice banner still speaks over everything.
    GameObject* layer = popups.get();
    GameObject* parent = layer ? layer->parent() : nullptr;
    if (!parent) return;
    // The order of the two moves matters: the popup layer goes last, then the banner goes last
    // after it. Swapped, an open popup would cover the banner. The banner is moved only when it
    // shares the layer's parent, as the index counts that parent's children.
    layer->set_sibling_index(parent->child_count() - 1);
    if (NotiPopup* noti = notiPopup.get(); noti && noti->game_object().parent() == parent)
        noti->game_object().set_sibling_index(parent->child_count() - 1);
}

void UIController::on_destroy() {
    StopListening();
    // A controller that was turned away in awake must not clear the pointer to the one still
    // running.
    if (instace == this) instace = nullptr;
}

// Static, so code without a controller at hand can call it; with no controller or banner the
// message is dropped.
void UIController::Notice(const char* text, bool success) {
    UIController* ui = instace;
    if (NotiPopup* noti = ui ? ui->notiPopup.get() : nullptr) noti->ShowNoti(text, success);
}

void UIController::ReloadLevel() {
    StoreLoginTime();
    PrefData pref(engine());
    const int32_t level_unlock = pref.level_unlock();
    // Kept from the first return so DayCheck can see progress within this run. If it is 1 and a
    // later return finds level 2, the daily reward counts as pending even on the same day.
    if (start_day_by_level == 0) start_day_by_level = level_unlock;
    // The day check (daily reward calendar and the free spin of a new day), one second after
    // the return, when the device reports a network.
    if (engine().device().network_reachable()) {
        // Taken now and carried into the callback, so the check judges the day of the return, not
        // of a second later.
        const int64_t now = engine().device().clock().now();
        engine()
            .tweens()
            .delayed_call(kDayCheckDelay,
                          [self = Ref<UIController>(this), now] {
                              if (UIController* ui = self.get()) ui->DayCheck(now);
                          })
            .set_target(this);
    }

    set_active(btn_add_coin, level_unlock > 2);
    engine()
        .tweens()
        .delayed_call(kAddCoinLabelDelay,
                      [self = Ref<UIController>(this)] {
                          if (UIController* ui = self.get()) ui->UpdateAddCoinText();
                      })
        .set_target(this);

    // With 2 keys held, slots 0 and 1 show the key and slot 2 the empty picture. The slots are
    // switched on first because ShowLuckyBox hides them.
    const int32_t keys_held = pref.key_count();
    for (size_t i = 0; i < keys.size(); ++i) {
        GameObject* slot = keys[i].get();
        if (!slot) continue;
        slot->set_active(true);
        show_key_images(*slot, static_cast<int32_t>(i) < keys_held);
    }

    set_active(btn_lucky_wheel, level_unlock > 1);
    set_active(btn_card, pref.animal_level() >= 2 || pref.human_level() >= 2);
    set_active(btn_delete, false);
    set_active(btn_summon, pref.animal_level() != 1 || pref.human_level() != 1);
    // Both calls stop their earlier sequences before starting anew, so repeated returns do not
    // pile up. The wheel waits 1.5 seconds and the day check 1, which lets a new day set free_spin
    // before the wheel takes it.
    StartAutomaticPopups();
    WheelCountdown();
}

// With a dearer price of 1000, a level below 20 offers 2000. From level 20 the price is first
// multiplied by bonus_price4, and from 25 by bonus_price7 instead. Without a battle the amount is
// 0.
void UIController::UpdateAddCoinText() {
    const int32_t level = HomeRewards::LevelNumber(engine());
    const BattleLink* battle = BattleLink::instance;
    const int64_t dearer = battle ? std::max(battle->PriceAnimal(), battle->PriceHuman()) : 0;
    // 64-bit and held at the top: a late level's price times 640 times 2 is far past 32 bits.
    int64_t amount = dearer;
    if (level >= kBundle7FromLevel)
        amount = CoinMath::Mul(dearer, BattleLink::bonus_price7);
    else if (level >= kBundle4FromLevel)
        amount = CoinMath::Mul(dearer, BattleLink::bonus_price4);
    // Kept in the field because ShowAddCoin pays this amount, so label and payout agree.
    coin_add_video = CoinMath::Mul(2, amount);
    if (Text* label = txt_add_coin.get()) label->set_text("+" + Utils::GetNumberAroundString(coin_add_video));
}

// The video can end after this controller is gone, so the reward goes through the Ref and pays
// nothing if it is empty. The failure message needs no such check, as Notice looks up the instance
// itself.
void UIController::ShowAddCoin() {
    Ref<UIController> self(this);
    HomeRewards::ShowVideo(
        engine(), where::rw_add_coin_in_home,
        [self] {
            UIController* ui = self.get();
            if (!ui) return;
            const int64_t amount = ui->coin_add_video;
            Text* label = ui->txt_add_coin.get();
            // A refused grant ends here, so the buy buttons are refreshed and the income is logged
            // only for coins that were granted.
            if (!HomeRewards::GrantCoins(ui->engine(), amount, label ? &label->game_object() : nullptr)) return;
            if (BattleLink* battle = BattleLink::instance) battle->UpdateButtonBuy();
            MirekXBRINDLE::Instance().LogResource(HomeRewards::LevelNumber(ui->engine()), FlowType::Source,
                                                  "add_coin_home", "add_coin_home", "coin", amount);
        },
        [] { Notice("Watch failed, try again!", false); }, HomeRewards::CoinOffer(coin_add_video));
}

// The slots are hidden even when there is no box to open; ReloadLevel brings them back.
void UIController::ShowLuckyBox() {
    if (LuckyBoxPopup* box = luckyBoxPopup.get()) box->Show();
    for (auto& slot : keys) set_active(slot, false);
}

// Gives the slot the next key will fill, so ask before AddKeyData: with 1 key held it is slot 1,
// but after the count rises it would be slot 2. Null when the layout has no such slot.
GameObject* UIController::GetKey() {
    // The count reads 0 to kMaxKeys; a full row sends the key to the last slot.
    const int32_t slot = std::clamp(PrefData(engine()).key_count(), 0, kMaxKeys - 1);
    if (static_cast<size_t>(slot) >= keys.size()) return nullptr;
    return keys[slot].get();
}

// Changes only the stored count, which stops at kMaxKeys; the pictures follow with AddKeyUI.
void UIController::AddKeyData() {
    PrefData pref(engine());
    const int32_t held = pref.key_count();
    pref.set_key_count(held < kMaxKeys ? held + 1 : kMaxKeys);
}

// Draws from the stored count, so it shows a new key only after AddKeyData. It does not switch
// hidden slots on.
void UIController::AddKeyUI() {
    const int32_t held = PrefData(engine()).key_count();
    for (size_t i = 0; i < keys.size(); ++i)
        if (GameObject* slot = keys[i].get()) show_key_images(*slot, static_cast<int32_t>(i) < held);
}

void UIController::ShowNewSummonTag() { set_active(new_summon, true); }

void UIController::HideSummon() {
    if (Popup* summon = summonPopup.get()) summon->Hide();
}

// The tag is cleared even when there is no shop to open.
void UIController::ShowSummon() {
    set_active(new_summon, false);
    if (Popup* summon = summonPopup.get()) summon->Show();
}
