/*
 * Shows a newly reached unit with its model and stats, and offers coins for a video. Show checks
 * the request, picks the model and table row, then starts a delayed sequence that works out
 * coin_add_video and writes its label. ShowAddCoin pays that same field, so the amount shown and
 * the amount granted come from one value. Hide shrinks the panel before switching the popup off.
 */
#include "ui/NewLevelPopup.h"

#include <algorithm>
#include <string>

#include "core/animal_level_data.h"
#include "framework/ref_helpers.h"
#include "platform/anim/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/text.h"
#include "services/MirekXBRINDLE.h"
#include "ui/BattleLink.h"
#include "ui/CoinMath.h"
#include "ui/HomeRewards.h"
#include "ui/UIController.h"
#include "ui/Utils.h"

using namespace zg;

namespace {

// The video pays four times the dearer of the two prices.
constexpr int64_t kVideoPriceFactor = 4;

}  // namespace

void NewLevelPopup::Show(const std::any& data) {
    const auto* unit = std::any_cast<std::vector<int32_t>>(&data);
    // The request is checked before Popup::Show, so a malformed one leaves the popup as it was.
    if (!unit || unit->size() != 2 || ((*unit)[0] != 0 && (*unit)[0] != 1)) {
        log_warning("new unit popup asked for without a kind and an evolution; not shown");
        return;
    }
    const bool ranged = (*unit)[0] == 1;
    const int32_t index = (*unit)[1];

    Popup::Show(data);
    // Both lists are cleared because the last opening may have left a model of either kind
    // switched on.
    for (auto* list : {&animals, &humans})
        for (auto& model : *list)
            if (GameObject* m = model.get()) m->set_active(false);

    const auto& models = ranged ? humans : animals;
    // An index outside the list shows no model; the table below has its own range check, as its
    // length may differ.
    if (index >= 0 && static_cast<size_t>(index) < models.size())
        if (GameObject* model = models[static_cast<size_t>(index)].get()) {
            model->set_active(true);
            if (Animator* anim = model->get_component_in_children<Animator>()) anim->play(kShowState);
        }

    if (const ::AnimalLevelData* table = AnimalLevelData) {
        const auto& rows = ranged ? table->human_levels : table->animal_levels;
        if (index >= 0 && static_cast<size_t>(index) < rows.size()) {
            const dic_item& row = rows[static_cast<size_t>(index)];
            set_text(txt_damage, Utils::GetNumberAroundString(row.damage));
            set_text(txt_hp, Utils::GetNumberAroundString(row.hp));
            set_text(txt_name, row.name);
        }
    }

    // Opening again within the delay must drop the pending sequence, or two would write the coin
    // label.
    stop_sequence(ieShowAddCoin);
    ieShowAddCoin = start_sequence(IEShowAddCoin());
}

Sequence NewLevelPopup::IEShowAddCoin() {
    co_await wait_seconds(kCoinLabelDelay);
    const BattleLink* battle = BattleLink::instance;
    const int64_t dearer = battle ? std::max(battle->PriceAnimal(), battle->PriceHuman()) : 0;
    // 64-bit and held at the top: late prices times four pass 32 bits.
    coin_add_video = Utils::GetNumberAround(CoinMath::Mul(kVideoPriceFactor, dearer));
    set_text(txt_add_coin, Utils::GetNumberAroundString(coin_add_video));
}

void NewLevelPopup::ShowAddCoin() {
    Ref<NewLevelPopup> self(this);
    HomeRewards::ShowVideo(
        engine(), where::rw_get_coin_new_ally_popup,
        [self] {
            NewLevelPopup* popup = self.get();
            if (!popup) return;
            const int64_t amount = popup->coin_add_video;
            Text* label = popup->txt_add_coin.get();
            // When the grant fails, neither the buy buttons nor the resource log are touched.
            if (!HomeRewards::GrantCoins(popup->engine(), amount, label ? &label->game_object() : nullptr)) return;
            if (BattleLink* battle = BattleLink::instance) battle->UpdateButtonBuy();
            MirekXBRINDLE::Instance().LogResource(HomeRewards::LevelNumber(popup->engine()), FlowType::Source,
                                                  "add_coin_new_ally", "add_coin_new_ally", "coin", amount);
        },
        [] { UIController::Notice("Try again!", false); }, HomeRewards::CoinOffer(coin_add_video));
}

// Closing happens in the tween's completion, 0.3 s later, so the callback holds a reference and
// checks it. The card button comes back even if the popup's object is gone by then.
void NewLevelPopup::Hide() {
    Ref<GameObject> self(&game_object());
    const auto close = [self] {
        if (GameObject* o = self.get()) o->set_active(false);
        if (UIController* ui = UIController::instace)
            if (GameObject* card = ui->btn_card.get()) card->set_active(true);
    };
    GameObject* panel = main.get();
    // With no panel to shrink there is no tween to wait for, so the popup closes at once.
    if (!panel) {
        close();
        return;
    }
    engine().tweens().scale(*panel, kHideToScale, kHideSeconds).on_complete(close);
}
