/*
 * Builds the popup that greets a returning player with two ways to collect the coins earned while
 * away. Each offer is a plate with a coin amount, and a claim button stands below it at the same x
 * position. The two amount texts are handed to the component, which has to replace their "0". The
 * panel has no close button: both of its buttons claim.
 */
#include <string>

#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "ui/OfflineEarningPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{920.0f, 820.0f};
const Vec2 kBoxSize{380.0f, 300.0f};
const Vec2 kButtonSize{380.0f, 150.0f};

// One of the two offers: a plate with a coin over its amount.
Text* offer(GameObject& main, const char* name, const char* caption, float x) {
    // The plate comes straight from make_image, so it has to be given its place and have its
    // raycast target turned off here, which icon() would otherwise do.
    Image* box = make_image(main, name, kBoxSize, "panel", kInset);
    box->set_raycast_target(false);
    place(box->game_object(), {x, 20.0f}, kBoxSize);
    label(box->game_object(), "caption", caption, {0.0f, 105.0f}, {360.0f, 60.0f}, 44.0f);
    icon(box->game_object(), "coin_icon", "coin", {0.0f, 10.0f}, {110.0f, 110.0f});
    // The text is named after its plate, so "coin_video" gives "txt_coin_video". It is returned so
    // that the caller can store it in the matching field.
    return label(box->game_object(), std::string("txt_") + name, "0", {0.0f, -90.0f}, {360.0f, 80.0f}, 64.0f, kGold,
                 true);
}

}  // namespace

namespace home_popups {

OfflineEarningPopup* build_offline_earning_popup(GameObject& layer) {
    GameObject& root = popup_widgets::root(layer, "OfflineEarningPopup");
    OfflineEarningPopup* popup = root.add_component<OfflineEarningPopup>();
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    label(main, "title", "WELCOME BACK!", {0.0f, 320.0f}, {860.0f, 120.0f}, 84.0f, kGold, true);
    label(main, "caption", "Your army kept earning while you were away", {0.0f, 225.0f}, {860.0f, 64.0f}, 42.0f);
    popup->txt_coin = offer(main, "coin", "Free", -210.0f);
    // With centres at -210 and 210 and a width of 380, the plates leave 40 units between them and
    // 60 at each side of the panel.
    popup->txt_coin_video = offer(main, "coin_video", "With a video", 210.0f);

    Ref<OfflineEarningPopup> self(popup);
    button(main, "btn_claim", "Claim", {-210.0f, -260.0f}, kButtonSize, kGrey, [self] {
        if (OfflineEarningPopup* p = self.get()) p->Claim();
    });
    Button* x16 = button(main, "btn_claimx2", {}, {210.0f, -260.0f}, kButtonSize, kGreen, [self] {
        if (OfflineEarningPopup* p = self.get()) p->ClaimX2();
    });
    // The multiplier is fixed text. Nothing in this builder works out the amount, which is left to
    // ClaimX2 and the text of the second offer.
    label(x16->game_object(), "label", "Claim x16", {0.0f, 18.0f}, {360.0f, 70.0f}, 54.0f, kText, true);
    label(x16->game_object(), "video", "Watch a video", {0.0f, -42.0f}, {360.0f, 44.0f}, 34.0f);
    return popup;
}

}  // namespace home_popups
