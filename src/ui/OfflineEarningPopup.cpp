/*
 * Works out the coins for time away and pays them once per opening, either the free share or the
 * full video amount. Show sets both amounts and clears paid; Claim and ClaimX2 both end in Pay.
 */
#include "ui/OfflineEarningPopup.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "ui/BattleLink.h"
#include "ui/CoinMath.h"
#include "ui/HomeRewards.h"
#include "ui/UIController.h"
#include "ui/Utils.h"

using namespace zg;

int64_t OfflineEarningPopup::Amount(int64_t minutes, int64_t dearer) {
    // At a price of 1,000, 600 minutes away give 3,000; from 1,440 minutes on the larger factor
    // applies.
    return CoinMath::Mul(dearer, minutes < kDayMinutes ? kShortAwayFactor : BattleLink::bonus_price4);
}

void OfflineEarningPopup::Show(const std::any& data) {
    Popup::Show(data);
    const int64_t* minutes = std::any_cast<int64_t>(&data);
    const BattleLink* battle = BattleLink::instance;
    const int64_t dearer = battle ? std::max(battle->PriceAnimal(), battle->PriceHuman()) : 0;
    coinVideo = Amount(minutes ? *minutes : 0, dearer);
    // Whole-number division drops the remainder: 3,000 gives 187.
    coin = coinVideo / kFreeShare;
    paid = false;
    if (Text* t = txt_coin.get()) t->set_text(Utils::GetNumberAroundString(coin));
    if (Text* t = txt_coin_video.get()) t->set_text(Utils::GetNumberAroundString(coinVideo));
}

void OfflineEarningPopup::Hide() {
    Popup::Hide();
    if (UIController* ui = UIController::instace) ui->waiting_for_show_offline_earning = false;
}

void OfflineEarningPopup::Pay(int64_t amount) {
    if (paid) return;
    // paid is set only after the grant succeeds, so a failed one can be tried again.
    if (!HomeRewards::GrantCoins(engine(), amount, &game_object())) return;
    paid = true;
    Hide();
}

void OfflineEarningPopup::Claim() { Pay(coin); }

void OfflineEarningPopup::ClaimX2() {
    if (paid) return;
    Ref<OfflineEarningPopup> self(this);
    HomeRewards::ShowVideo(
        engine(), where::offline_earning,
        [self] {
            // Pay checks paid again, since the free claim may have gone through meanwhile.
            if (OfflineEarningPopup* p = self.get()) p->Pay(p->coinVideo);
        },
        [] { UIController::Notice("Watch failed, try again!", false); }, HomeRewards::CoinOffer(coinVideo));
}
