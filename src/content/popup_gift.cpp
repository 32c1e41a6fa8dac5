/*
 * Builds the gift popup: a drawn present, a coin amount, a button that claims the reward and one
 * that declines it. The payout settings come from the rewards content and are set on the
 * component, while the amount starts as "0" for the component to fill in. Both buttons only
 * forward to the component, and a particle effect is prepared but kept from starting by itself.
 */
#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/GiftPopup.h"
#include "ui/RewardsContent.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{880.0f, 1000.0f};
const Color kBox{0.90f, 0.25f, 0.35f, 1.0f};

// A wrapped present, as the gift box on the board looks.
void present(GameObject& main) {
    Image* box = icon(main, "present", "rounded", {0.0f, 120.0f}, {260.0f, 220.0f}, kBox);
    // icon() keeps a sprite's own proportions. Turning that off lets the square-cornered sizes
    // given here apply exactly, as the lid and ribbon must line up with the box.
    box->set_preserve_aspect(false);
    Image* lid = icon(box->game_object(), "lid", "rounded", {0.0f, 100.0f}, {300.0f, 70.0f}, kBox);
    lid->set_preserve_aspect(false);
    // Positions are relative to the box centre. The ribbon is 245 high and centred at 12.5, so it
    // runs from -110, the bottom of the box, to 135, the top of the lid.
    Image* band = icon(box->game_object(), "ribbon", "white", {0.0f, 12.5f}, {50.0f, 245.0f}, kGold);
    band->set_preserve_aspect(false);
    icon(box->game_object(), "bow", "star", {0.0f, 150.0f}, {110.0f, 110.0f}, kGold);
}

}  // namespace

namespace home_popups {

GiftPopup* build_gift_popup(GameObject& layer, const RewardsContent& content) {
    GameObject& root = popup_widgets::root(layer, "GiftPopup");
    GiftPopup* popup = root.add_component<GiftPopup>();
    popup->level_factors = content.gift_level_factors;
    popup->losing_streak_bonus = content.gift_losing_streak_bonus;
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    label(main, "title", "A GIFT FOR YOU!", {0.0f, 400.0f}, {820.0f, 120.0f}, 84.0f, kGold, true);
    present(main);
    icon(main, "coin_icon", "coin", {-150.0f, -40.0f}, {100.0f, 100.0f});
    popup->txt_coin = label(main, "txt_coin", "0", {60.0f, -40.0f}, {320.0f, 100.0f}, 76.0f, kGold, true);

    // The handlers hold a Ref instead of the raw pointer and test it on each press, so a press
    // does nothing if the popup can no longer be reached.
    Ref<GiftPopup> self(popup);
    Button* claim = button(main, "btn_reward", {}, {0.0f, -220.0f}, {520.0f, 150.0f}, kGreen, [self] {
        if (GiftPopup* p = self.get()) p->ClickReward();
    });
    // The button was given an empty caption, so button() added no label of its own. These two
    // lines share its height: the upper box spans -17 to 53, the lower -64 to -20.
    label(claim->game_object(), "label", "Open", {0.0f, 18.0f}, {500.0f, 70.0f}, 58.0f, kText, true);
    label(claim->game_object(), "video", "Watch a video", {0.0f, -42.0f}, {500.0f, 44.0f}, 34.0f);
    button(main, "btn_close", "No thanks", {0.0f, -400.0f}, {360.0f, 110.0f}, kGrey, [self] {
        if (GiftPopup* p = self.get()) p->Hide();
    });

    // The celebration of the payout, under the root until it plays.
    GameObject* burst = root.engine().create("par", &root);
    ParticleEffect* fx = burst->add_component<ParticleEffect>();
    fx->set_play_on_awake(false);
    popup->par = fx;
    return popup;
}

}  // namespace home_popups
