/*
 * Builds a single offer of units that can be claimed for coins or for a video. The offer is set on
 * the component first, and the row of unit figures is then laid out from that same reward, so the
 * picture matches what the component holds. The price text goes to the component to be filled, and
 * the three buttons forward to Claim, ClaimByVideo and Hide.
 */
#include <string>

#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "ui/Only1TimePopup.h"
#include "ui/RewardsContent.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{920.0f, 1050.0f};
const Vec2 kButtonSize{380.0f, 150.0f};

}  // namespace

namespace home_popups {

Only1TimePopup* build_one_time_offer_popup(GameObject& layer, const RewardsContent& content) {
    GameObject& root = popup_widgets::root(layer, "Only1TimePopup");
    Only1TimePopup* popup = root.add_component<Only1TimePopup>();
    // This has to come before the row is built, because the size and the loop below read the items
    // from popup->reward.
    popup->reward = content.one_time_offer;
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    label(main, "title", "OFFER OF THE DAY", {0.0f, 430.0f}, {860.0f, 120.0f}, 80.0f, kGold, true);
    label(main, "caption", "Only this once: new allies for your army", {0.0f, 330.0f}, {860.0f, 64.0f}, 42.0f);

    Image* row = make_image(main, "units", {820.0f, 300.0f}, "panel", kInset);
    row->set_raycast_target(false);
    place(row->game_object(), {0.0f, 100.0f}, {820.0f, 300.0f});
    const size_t n = popup->reward.items.size();
    // Up to three units get the full 200 units each. Beyond that, 720 is shared out and 12 kept as
    // a gap: four units get 168, six get 108. An empty offer takes the first branch, so there is
    // no division by zero, and the size stays positive below 60 units.
    const float badge = n <= 3 ? 200.0f : 720.0f / static_cast<float>(n) - 12.0f;
    for (size_t i = 0; i < n; ++i) {
        const DItem& u = popup->reward.items[i];
        // Centres the row for any count: three units stand at -212, 0 and 212, four at -270, -90,
        // 90 and 270. The casts come before the subtraction because unsigned values would wrap
        // round for the units left of centre.
        const float x = (static_cast<float>(i) - (static_cast<float>(n) - 1) * 0.5f) * (badge + 12.0f);
        unit_figure(row->game_object(), "unit_" + std::to_string(i), u.type, static_cast<int>(u.evolution), {x, 0.0f},
                    Vec2(badge));
    }

    Ref<Only1TimePopup> self(popup);
    Button* buy = button(main, "btn_claim", {}, {-210.0f, -180.0f}, kButtonSize, kGreen, [self] {
        if (Only1TimePopup* p = self.get()) p->Claim();
    });
    icon(buy->game_object(), "coin_icon", "coin", {-110.0f, 0.0f}, {80.0f, 80.0f});
    // The price box spans -80 to 160, clear of the coin, which ends at -70 only at its
    // transparent-free limit, so moving either one changes how closely they sit.
    popup->txt_price = label(buy->game_object(), "txt_price", "0", {40.0f, 0.0f}, {240.0f, 100.0f}, 60.0f, kText, true);
    Button* video = button(main, "btn_claim_video", {}, {210.0f, -180.0f}, kButtonSize, kOrange, [self] {
        if (Only1TimePopup* p = self.get()) p->ClaimByVideo();
    });
    label(video->game_object(), "label", "Free", {0.0f, 18.0f}, {360.0f, 70.0f}, 58.0f, kText, true);
    label(video->game_object(), "video", "Watch a video", {0.0f, -42.0f}, {360.0f, 44.0f}, 34.0f);
    button(main, "btn_close", "No thanks", {0.0f, -400.0f}, {360.0f, 110.0f}, kGrey, [self] {
        if (Only1TimePopup* p = self.get()) p->Hide();
    });
    return popup;
}

}  // namespace home_popups
