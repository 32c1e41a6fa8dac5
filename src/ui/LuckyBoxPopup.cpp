/*
 * Deals coin prizes into chests and lets the player open them with stored keys. Enabling the popup
 * draws the keys, deals new prizes and decides whether to offer more keys. OpenBox spends a key
 * and pays the prize in one transaction, touching the chest only after the commit; GetKeysADS
 * refills the keys for a video. The key count is read from the store each time, so the popup holds
 * no copy that could go stale.
 */
#include "ui/LuckyBoxPopup.h"

#include <algorithm>

#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/store/store_transaction.h"
#include "platform/ui/text.h"
#include "ui/BattleLink.h"
#include "ui/CoinMath.h"
#include "ui/HomeRewards.h"
#include "ui/UIController.h"
#include "ui/Utils.h"

using namespace zg;

int32_t LuckyBoxPopup::key_count(Engine& engine) { return PrefData(engine).key_count(); }

bool LuckyBoxPopup::set_key_count(Engine& engine, int32_t v) {
    PrefData pref(engine);
    pref.set_key_count(std::clamp(v, 0, kMaxKeys));
    return pref.all_stored();
}

namespace {
// The engine of the home screen, or of a lucky box that has been shown.
Engine* home_engine(const LuckyBoxPopup* live) {
    // The home controller comes first and a live box is the fallback; with neither, the count
    // reads as 0 and setting it does nothing.
    if (UIController* ui = UIController::instace) return &ui->engine();
    return live ? &live->engine() : nullptr;
}
}  // namespace

int32_t LuckyBoxPopup::key_count() {
    Engine* e = home_engine(live_);
    return e ? key_count(*e) : 0;
}

void LuckyBoxPopup::set_key_count(int32_t v) {
    if (Engine* e = home_engine(live_)) set_key_count(*e, v);
}

void LuckyBoxPopup::awake() {
    // The first box to wake keeps the slot, and on_destroy clears it only for that box, so
    // destroying another one leaves it intact.
    if (!live_) live_ = this;
}

void LuckyBoxPopup::on_destroy() {
    if (live_ == this) live_ = nullptr;
}

// The order matters: OfferMoreKeys counts the shut chests, which DealPrizes has just put back.
void LuckyBoxPopup::on_enable() {
    DisplayKeys();
    DealPrizes();
    OfferMoreKeys();
}

void LuckyBoxPopup::OfferMoreKeys() {
    GameObject* more = btn_get_more_key.get();
    if (!more) return;
    // An active chest object is one not opened yet. With 9 shut and 3 keys the button shows; with
    // 3 shut and 3 keys it is hidden.
    const auto shut = std::count_if(chestImg.begin(), chestImg.end(),
                                    [](const Ref<GameObject>& c) { return c && c->active_self(); });
    more->set_active(shut > key_count(engine()));
}

void LuckyBoxPopup::DisplayKeys() {
    const int32_t held = key_count(engine());
    // The first child of a slot marks a missing key, so it is hidden for each key held; OpenBox
    // shows it again as a key is spent. Slots past the count are left alone.
    for (size_t i = 0; i < arrayKeys.size() && static_cast<int32_t>(i) < held; ++i) {
        GameObject* slot = arrayKeys[i].get();
        if (slot && slot->child_count() > 0) slot->child(0)->set_active(false);
    }
}

// A tenth of the price in whole thousands: 25,400 gives 25 and a step of 2,500. Below 1,000 the
// product is 0 and the floor applies.
int64_t LuckyBoxPopup::PriceStep(int64_t price) {
    const int64_t thousands = CoinMath::Truncate(static_cast<float>(price) / 1000.0f);
    return std::max(CoinMath::Mul(thousands, 100), kPrizeFloor);
}

void LuckyBoxPopup::DealPrizes() {
    const BattleLink* battle = BattleLink::instance;
    // The cheaper of the two units sets the step; without a battle both prices are 0, so the step
    // is the floor.
    const int64_t step = std::min(PriceStep(battle ? battle->PriceAnimal() : 0),
                                  PriceStep(battle ? battle->PriceHuman() : 0));
    coin_rewards.clear();
    // One prize per coin picture, each a whole multiple of the step: a step of 2,500 and a factor
    // of 3 make 7,500.
    for (size_t i = 0; i < coinImg.size(); ++i)
        coin_rewards.push_back(CoinMath::Mul(step, engine().random().range(1, kMaxPrizeFactor + 1)));
    for (size_t i = 0; i < coinImg.size(); ++i) {
        if (i < chestImg.size())
            if (GameObject* chest = chestImg[i].get()) chest->set_active(true);
        if (GameObject* picture = coinImg[i].get()) picture->set_active(false);
        if (i < cointTxt.size())
            if (Text* label = cointTxt[i].get()) {
                label->game_object().set_active(false);
                // The amount is written now but stays hidden until the chest is opened.
                label->set_text(Utils::GetNumberAroundString(coin_rewards[i]));
            }
    }
}

void LuckyBoxPopup::OpenBox(int32_t index) {
    if (key_count(engine()) <= 0) {
        UIController::Notice("Collect more keys", false);
        return;
    }
    if (index < 0 || static_cast<size_t>(index) >= coin_rewards.size() || static_cast<size_t>(index) >= chestImg.size())
        return;
    const size_t i = static_cast<size_t>(index);
    GameObject* chest = chestImg[i].get();
    // An opened chest is inactive, so pressing it again costs no key.
    if (!chest || !chest->active_self()) return;

    // The key and the coins are one stored change: a chest the store refuses stays shut.
    const int32_t held = key_count(engine()) - 1;
    PrefData pref(engine());
    const int64_t total = CoinMath::Add(pref.long_coin(), coin_rewards[i]);
    // The results of the single writes are not looked at: the commit decides for both, and the
    // pictures, key slots and counter change only after it succeeds.
    StoreTransaction tx(engine().store());
    set_key_count(engine(), held);
    pref.set_long_coin(total);
    if (!tx.commit()) {
        UIController::NoticeNotStored();
        return;
    }

    HomeRewards::PlayCollectCoin();
    if (i < cointTxt.size())
        if (Text* label = cointTxt[i].get()) label->game_object().set_active(true);
    chest->set_active(false);
    GameObject* picture = i < coinImg.size() ? coinImg[i].get() : nullptr;
    if (picture) picture->set_active(true);

    // The count left is also the index of the slot just emptied: going from 3 keys to 2 marks slot
    // 2.
    if (held >= 0 && static_cast<size_t>(held) < arrayKeys.size())
        if (GameObject* slot = arrayKeys[static_cast<size_t>(held)].get(); slot && slot->child_count() > 0)
            slot->child(0)->set_active(true);

    HomeRewards::ShowCoins(total, picture ? picture : chest);
    OfferMoreKeys();
}

void LuckyBoxPopup::GetKeysADS() {
    Ref<LuckyBoxPopup> self(this);
    HomeRewards::ShowVideo(
        engine(), where::btn_get_more_key,
        [self] {
            LuckyBoxPopup* box = self.get();
            if (!box) return;
            // Fills the keys up to the maximum instead of adding to them. If the store refuses,
            // the calls below draw from the count as it is read back.
            if (!set_key_count(box->engine(), kMaxKeys)) UIController::NoticeNotStored();
            box->DisplayKeys();
            box->OfferMoreKeys();
        },
        [] { UIController::Notice("Watch failed, Try again!", false); },
        "Watch to get " + std::to_string(kMaxKeys) + " keys");
}
