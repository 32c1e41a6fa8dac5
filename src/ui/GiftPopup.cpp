/*
 * Works out or accepts a coin amount, shows it, and pays it after a rewarded video. Show fixes
 * `coin` and clears `paid`; ClickReward offers and grants that same `coin`, then closes the popup.
 * The particle effect is moved out of the popup for the payout, and Hide returns it to the parent
 * noted in awake.
 */
#include "ui/GiftPopup.h"

#include <cmath>

#include "core/pref_data.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "ui/BattleLink.h"
#include "ui/CoinMath.h"
#include "ui/HomeRewards.h"
#include "ui/UIController.h"
#include "ui/Utils.h"
#include "ui/WinPopup.h"

using namespace zg;

void GiftPopup::awake() {
    if (ParticleEffect* p = par.get()) par_parent_ = p->game_object().parent();
}

int32_t GiftPopup::LosingStreak() {
    int32_t s = 0;
    // Walks back from the newest result to the last win: win, loss, loss gives 2, and an empty
    // history gives 0.
    for (auto it = WinPopup::win_chains.rbegin(); it != WinPopup::win_chains.rend() && !*it; ++it)
        if (s < INT32_MAX) ++s;
    return s;
}

// With factors adding up to 2, human level 3, animal level 4, stored level 5 and 20 spawns: u = 16
// x 8 x 16 = 2048, the root is 10, r = 10 x 25 x 64 = 16000, and the gift is 2 x 2048 + 16000 =
// 20096.
int64_t GiftPopup::Amount() const {
    PrefData pref(engine());
    const int32_t a = pref.level_unlock();
    const float b = static_cast<float>(RewardsContent::StepAt(level_factors, a) +
                                       RewardsContent::StepAt(losing_streak_bonus, LosingStreak()));
    // Evolution numbers are at most 15 each, so 16 x 2^h x 2^a stays far inside 64 bits.
    const int64_t u = 16 * CoinMath::Truncate(std::pow(2.0f, static_cast<float>(pref.human_level()))) *
                      CoinMath::Truncate(std::pow(2.0f, static_cast<float>(pref.animal_level())));
    const float root = std::sqrt(static_cast<float>(a) * static_cast<float>(pref.animal_spawn_count()));
    const int64_t r = CoinMath::Mul(CoinMath::Mul(CoinMath::Truncate(root), CoinMath::Mul(a, a)), 64);
    return CoinMath::Truncate(b * static_cast<float>(u) + static_cast<float>(r));
}

void GiftPopup::Show(const std::any& data) {
    Popup::Show(data);
    const int64_t* given = std::any_cast<int64_t>(&data);
    // Rounded before it is kept, so the label, the video's offer and the payment use one number.
    coin = Utils::GetNumberAround(given ? *given : Amount());
    paid = false;
    if (Text* t = txt_coin.get()) t->set_text(Utils::GetNumberAroundString(coin));
}

void GiftPopup::Hide() {
    Popup::Hide();
    if (ParticleEffect* p = par.get(); p && par_parent_) p->game_object().set_parent(par_parent_.get(), true);
}

void GiftPopup::ClickReward() {
    if (paid) return;
    Ref<GiftPopup> self(this);
    HomeRewards::ShowVideo(
        engine(), where::rw_claim_gift_popup,
        [self] {
            GiftPopup* p = self.get();
            // Checked again because the popup may have gone, or the gift been paid, while the
            // video ran.
            if (!p || p->paid) return;
            // A refused grant leaves `paid` false and the popup open, so the player can try again.
            if (!HomeRewards::GrantCoins(p->engine(), p->coin, &p->game_object())) return;
            p->paid = true;
            // Out from under the popup, so the celebration plays on while it closes.
            if (ParticleEffect* fx = p->par.get()) {
                if (GameObject* above = p->game_object().parent()) fx->game_object().set_parent(above, true);
                fx->play();
            }
            if (BattleLink* battle = BattleLink::instance) battle->UpdatePrice();
            p->Hide();
        },
        [] { UIController::Notice("Watch failed, try again!", false); }, HomeRewards::CoinOffer(coin));
}
