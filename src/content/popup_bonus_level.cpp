/*
 * Builds the popup that offers the bonus level: a prize hanging on a cord, a caption, two ways to
 * start and a way to decline. The builder sets sizes, places and pivots, then hands the moving
 * parts and the buttons to the popup component, which does the rest. Button handlers hold a Ref
 * and act only while it still yields the popup.
 */
#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/BonusLevelPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{880.0f, 1200.0f};
const Vec2 kGoSize{520.0f, 150.0f};
// The cord's top and the prize's highest point, from the panel's centre.
constexpr float kCordTop = 420.0f;
constexpr float kPrizeHigh = 150.0f;
const Vec2 kPrize{220.0f, 220.0f};

}  // namespace

namespace home_popups {

BonusLevelPopup* build_bonus_level_popup(GameObject& layer) {
    GameObject& root = popup_widgets::root(layer, "BonusLevelPopup");
    BonusLevelPopup* popup = root.add_component<BonusLevelPopup>();
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    label(main, "title", "BONUS LEVEL", {0.0f, 500.0f}, {800.0f, 110.0f}, 84.0f, kGold, true);

    // The cord hangs from its top; the popup stretches it down to the prize every frame.
    Image* cord = icon(main, "line", "white", {0.0f, kCordTop}, {10.0f, kCordTop - kPrizeHigh}, kGold);
    // The cord is a plain sprite pulled to 10 by 270 (420 - 150); keeping the sprite's own
    // proportions would stop it from filling that shape.
    cord->set_preserve_aspect(false);
    RectTransform* cord_rect = cord->get_component<RectTransform>();
    // With the pivot on the top edge, a change of height moves only the lower end, and the top
    // stays at 420.
    cord_rect->set_pivot({0.5f, 1.0f});
    popup->line = cord_rect;
    Image* prize = icon(main, "line_target", "gem", {0.0f, kPrizeHigh - kPrize.y * 0.5f}, kPrize, kGold);
    RectTransform* prize_rect = prize->get_component<RectTransform>();
    prize_rect->set_pivot({0.5f, 1.0f});
    // The prize was placed by its centre, at 150 - 110 = 40. Now that its pivot is the top edge, y
    // has to be that edge, 150, or it would hang 110 too low.
    prize_rect->set_anchored_y(kPrizeHigh);
    popup->line_target = prize_rect;

    label(main, "caption", "Merge all your units into one giant and crush the enemy!", {0.0f, -120.0f},
          {780.0f, 150.0f}, 50.0f, kText, true);

    Ref<BonusLevelPopup> self(popup);
    button(main, "btn_go_free", "PLAY FREE", {0.0f, -320.0f}, kGoSize, kGreen, [self] {
        if (BonusLevelPopup* p = self.get()) p->GoBonusLevelFree();
    });
    // Looked up by the name given to the button just above, so the two strings must stay equal.
    popup->btn_go_free = main.find("btn_go_free");
    // Stands on the same spot as the free button; the popup gets both objects, and no choice
    // between them is made here.
    Button* video = button(main, "btn_go_by_video", {}, {0.0f, -320.0f}, kGoSize, kOrange, [self] {
        if (BonusLevelPopup* p = self.get()) p->GoBonusLevelByVideo();
    });
    // The arrow turned to the right: a play sign.
    icon(video->game_object(), "video_icon", "arrow", {-170.0f, 0.0f}, {80.0f, 80.0f})
        ->game_object()
        .transform()
        .set_local_euler_angles({0.0f, 0.0f, -90.0f});
    label(video->game_object(), "label", "PLAY", {40.0f, 0.0f}, {300.0f, 110.0f}, 64.0f, kText, true);
    popup->btn_go_by_video = &video->game_object();
    button(main, "btn_close", "No thanks", {0.0f, -500.0f}, {360.0f, 110.0f}, kGrey, [self] {
        if (BonusLevelPopup* p = self.get()) p->Hide();
    });
    popup->btn_close = main.find("btn_close");
    return popup;
}

}  // namespace home_popups
