/*
 * Pays coins for the home screen's popups and starts their rewarded videos. GrantCoins writes the
 * new total first and calls ShowCoins only once it is stored; a caller that stores the total
 * itself can call ShowCoins directly.
 */
#include "ui/HomeRewards.h"

#include <utility>

#include "core/pref_data.h"
#include "framework/SoundControl.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "services/AdsAdapter.h"
#include "ui/CoinMath.h"
#include "ui/PanelMoney.h"
#include "ui/UIController.h"

namespace HomeRewards {

int32_t LevelNumber(zg::Engine& engine) {
    // The stored level counts from 0; the top of the range is returned as it is, since adding 1
    // would overflow.
    const int32_t index = PrefData(engine).level_unlock();
    return index < INT32_MAX ? index + 1 : index;
}

void ShowVideo(zg::Engine& engine, where placement, std::function<void()> onReward, std::function<void()> onFail,
               std::string_view offer) {
    AdsAdapter* ads = AdsAdapter::instance;
    if (!ads) {
        if (onFail) onFail();
        return;
    }
    ads->ShowRewardedVideo(std::move(onReward), std::move(onFail), PrefData(engine).level_unlock(), placement, offer);
}

std::string CoinOffer(int64_t coins) {
    const std::string digits = std::to_string(coins < 0 ? 0 : coins);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: 1820 gets one before the 8.
        // The i > 0 test keeps 182 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return "Watch to get " + grouped + (coins == 1 ? " coin" : " coins");
}

std::optional<int64_t> GrantCoins(zg::Engine& engine, int64_t amount, const zg::GameObject* source) {
    PrefData pref(engine);
    const int64_t total = CoinMath::Add(pref.long_coin(), amount);
    pref.set_long_coin(total);
    // Must come before ShowCoins, or the counter would run to coins that were not kept.
    if (!pref.all_stored()) {
        UIController::NoticeNotStored();
        return std::nullopt;
    }
    ShowCoins(total, source);
    return total;
}

void ShowCoins(int64_t total, const zg::GameObject* source) {
    // With no home controller or money panel only the display is skipped; the coins are already
    // stored.
    UIController* ui = UIController::instace;
    if (PanelMoney* panel = ui ? ui->panelMoney.get() : nullptr) {
        panel->CountCoin(total);
        if (source) panel->Animated(*source);
    }
}

void PlayCollectCoin() {
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->collect_coin, 1.0f);
}

}  // namespace HomeRewards
