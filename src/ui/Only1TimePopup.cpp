/*
 * Sells a fixed set of units for coins or a video, once per opening. Both ways check for room on
 * the board and then go through Grant, which hands the units and the price to the battle together.
 * The bought flag closes both ways after a success.
 */
#include "ui/Only1TimePopup.h"

#include <algorithm>

#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "services/MirekXBRINDLE.h"
#include "ui/BattleLink.h"
#include "ui/CoinMath.h"
#include "ui/HomeRewards.h"
#include "ui/UIController.h"
#include "ui/Utils.h"

using namespace zg;

void Only1TimePopup::on_enable() {
    const BattleLink* battle = BattleLink::instance;
    const int64_t dearer = battle ? std::max(battle->PriceAnimal(), battle->PriceHuman()) : 0;
    price_coin = CoinMath::Mul(kPriceFactor, dearer);
    bought = false;
    if (Text* t = txt_price.get()) t->set_text(Utils::GetNumberAroundString(price_coin));
}

bool Only1TimePopup::RoomOnBoard() const {
    const BattleLink* battle = BattleLink::instance;
    // With no battle this passes, and Grant is the one that refuses.
    if (battle && battle->FreeCellCount() <= 0) {
        UIController::Notice(kBoardFull, false);
        return false;
    }
    return true;
}

bool Only1TimePopup::Grant(int64_t cost) {
    BattleLink* battle = BattleLink::instance;
    if (!battle) return false;
    // The charge is handed to GrantUnits instead of being made here, so coins and units are stored
    // together. A cost of 0, the video path, leaves the coins alone.
    const auto pay = [cost](PrefData& pref) {
        if (cost > 0) pref.set_long_coin(pref.long_coin() - cost);
    };
    const std::optional<int32_t> placed = battle->GrantUnits(reward.items, pay);
    if (!placed) return false;
    bought = true;
    if (*placed > 0) UIController::Notice("Congra, you got some allies!", true);
    return true;
}

void Only1TimePopup::Claim() {
    if (bought) return;
    if (PrefData(engine()).long_coin() < price_coin) {
        UIController::Notice("Not enough coin!", false);
        return;
    }
    // Coins are never taken for units that could not be placed.
    if (!RoomOnBoard() || !Grant(price_coin)) return;
    HomeRewards::ShowCoins(PrefData(engine()).long_coin(), nullptr);
    if (BattleLink* battle = BattleLink::instance) battle->UpdatePrice();
    MirekXBRINDLE::Instance().LogResource(HomeRewards::LevelNumber(engine()), FlowType::Sink, "only_1_time",
                                          "only_1_time", "coin", price_coin);
    Hide();
}

void Only1TimePopup::ClaimByVideo() {
    // Checking for room before the video spares the player watching one for units that cannot be
    // placed.
    if (bought || !RoomOnBoard()) return;
    Ref<Only1TimePopup> self(this);
    HomeRewards::ShowVideo(
        engine(), where::btn_one1time,
        [self] {
            Only1TimePopup* p = self.get();
            // The offer may have been bought with coins before the reward arrived.
            if (!p || p->bought) return;
            if (p->Grant(0)) p->Hide();
        },
        [] { UIController::Notice("Watch failed, try again!", false); }, "Watch to get the offer's units");
}
