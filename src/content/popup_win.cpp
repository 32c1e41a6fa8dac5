/*
 * Builds the end-of-level popup as one inactive tree and hands WinPopup the pieces it drives.
 * build_win_popup makes the root and its component first, then the tinted backdrop, the dim layer
 * and the panel, and fills the panel with the result headings, the bonus row and the next buttons.
 * The win and lose variants are built side by side, and choosing which to show is left to
 * WinPopup. Clicks come back through a Ref to the popup and call GetBonus or Next.
 */
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "content/game_data.h"
#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/anim/animator.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "ui/ArrowBonus.h"
#include "ui/BonusRW.h"
#include "ui/BoxRW.h"
#include "ui/WinPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{940.0f, 1400.0f};
// Leaves 20 units of the 940-wide panel on each side. Five boxes of 170 take 850 of the 900; a
// sixth would stick out.
const Vec2 kBonusSize{900.0f, 470.0f};
const Vec2 kBoxSize{170.0f, 120.0f};
const Vec2 kNextSize{520.0f, 140.0f};
// The bonus panel, and the "bonus collected" plate that takes its place once the video is seen.
constexpr float kBonusY = -200.0f;
constexpr float kFadeInSeconds = 0.5f;
const Color kWinBackdrop{1.0f, 0.85f, 0.35f, 0.35f};
const Color kLoseBackdrop{0.55f, 0.10f, 0.10f, 0.45f};

// The animator sits on a clear full-screen parent with both tints under it, so one "endlevel_in"
// state serves either outcome. The third tuple element points at the popup field that receives
// each tint's object.
void build_backdrop(GameObject& root, WinPopup& popup) {
    Image* fade = make_image(root, "endlevel_fade", {0, 0}, "white", Color::clear());
    fade->set_raycast_target(false);
    fade->get_component<RectTransform>()->stretch();
    GameObject& o = fade->game_object();
    Animator* anim = o.add_component<Animator>();
    anim->add_state("idle", 0.0f, false);
    anim->add_state("endlevel_in", kFadeInSeconds, false);
    for (auto [name, color, field] : {std::tuple{"fade_win", kWinBackdrop, &popup.fade_win},
                                      std::tuple{"fade_lose", kLoseBackdrop, &popup.fade_lose}}) {
        Image* picture = make_image(o, name, {0, 0}, "white", color);
        picture->set_raycast_target(false);
        picture->get_component<RectTransform>()->stretch();
        *field = &picture->game_object();
    }
    popup.endlevel_fade = anim;
}

void build_result_heads(GameObject& main, WinPopup& popup) {
    // Parented to the panel rather than to win_obj or lose_obj, so hiding either leaves the coins
    // in place. The text starts at 60 - 170 = -110, just right of the icon's edge at -170 + 55 =
    // -115.
    Text* coins = label(main, "txt_coin_levels_0", "+0", {60.0f, 250.0f}, {340.0f, 110.0f}, 84.0f, kGold, true);
    coins->set_alignment(TextAlignment::MiddleLeft);
    icon(main, "coin_icon", "coin", {-170.0f, 250.0f}, {110.0f, 110.0f});
    popup.txt_coin_levels.push_back(coins);

    // As large as the panel, so positions inside read like the panel's own, and everything only a
    // win shows switches as one object.
    RectTransform* win = make_rect(main, "win_obj", kPanelSize);
    GameObject& w = win->game_object();
    label(w, "title", "LEVEL COMPLETED!", {0.0f, 590.0f}, {860.0f, 120.0f}, 84.0f, kGold, true);
    for (int i = 0; i < 3; ++i)
        icon(w, "star_" + std::to_string(i), "star", {(i - 1) * 170.0f, i == 1 ? 440.0f : 415.0f},
             i == 1 ? Vec2(150.0f, 150.0f) : Vec2(120.0f, 120.0f));
    // Lined up under the coins: icon over icon, the amount starting where theirs does.
    icon(w, "gem_icon", "gem", {-170.0f, 130.0f}, {90.0f, 90.0f});
    popup.txt_gem = label(w, "txt_gem", "0", {60.0f, 130.0f}, {340.0f, 90.0f}, 68.0f, kBlue, true);
    popup.txt_gem->set_alignment(TextAlignment::MiddleLeft);
    popup.win_obj = &w;

    RectTransform* lose = make_rect(main, "lose_obj", kPanelSize);
    GameObject& l = lose->game_object();
    label(l, "title", "LEVEL FAILED", {0.0f, 590.0f}, {860.0f, 120.0f}, 84.0f, kRed, true);
    label(l, "caption", "Enemy army destroyed", {0.0f, 470.0f}, {760.0f, 70.0f}, 46.0f);
    Image* bar = make_image(l, "hp_bar", {700.0f, 70.0f}, "circle", kInset);
    bar->set_raycast_target(false);
    place(bar->game_object(), {0.0f, 380.0f}, {700.0f, 70.0f});
    Image* fill = make_image(bar->game_object(), "img_enemy_hp_percent", {700.0f, 70.0f}, "circle", kRed);
    fill->set_raycast_target(false);
    // The fill has the bar's full size and is cut from the left, so its fill amount is directly
    // the share of enemy health shown.
    fill->set_type(ImageType::Filled);
    fill->set_fill_method(FillMethod::Horizontal);
    fill->set_fill_origin(fill_origin::Left);
    popup.img_enemy_hp_percent = fill;
    popup.txt_enemy_hp_percent = label(bar->game_object(), "txt_enemy_hp_percent", "0%", {0.0f, 0.0f}, {680.0f, 64.0f},
                                       48.0f, kText, true);
    popup.lose_obj = &l;
}

void build_bonus_panel(GameObject& main, WinPopup& popup) {
    Image* panel_image = make_image(main, "bonus", kBonusSize, "panel", kInset);
    place(panel_image->game_object(), {0.0f, kBonusY}, kBonusSize);
    GameObject& b = panel_image->game_object();
    popup.bonus = &b;
    popup.txt_x10 = label(b, "txt_x10", "Level Completed Bonus x10", {0.0f, 190.0f}, {860.0f, 64.0f}, 48.0f, kText,
                          true);

    ArrowBonus* arrow = nullptr;
    std::vector<Ref<BoxRW>> boxes;
    const int count = static_cast<int>(std::size(home_popups::kBonusBoxes));
    for (int i = 0; i < count; ++i) {
        // The multiplier also picks the colour: 5 and above are orange, lower ones green at even i
        // and blue at odd.
        const int rw = home_popups::kBonusBoxes[i];
        // Centres the row on the panel: with five boxes x runs -340, -170, 0, 170, 340.
        const float x = (i - (count - 1) * 0.5f) * kBoxSize.x;
        // Neighbours in alternating shades, so the row reads as separate boxes.
        Image* box = make_image(b, "box_" + std::to_string(i), kBoxSize, "rounded",
                                rw >= 5 ? kOrange : (i % 2 ? kBlue : kGreen));
        box->set_raycast_target(false);
        // Edge to edge, so the arrow's tip is always over exactly one box.
        place(box->game_object(), {x, 20.0f}, kBoxSize);
        label(box->game_object(), "label", "x" + std::to_string(rw), {0, 0}, kBoxSize - Vec2(20.0f, 20.0f), 58.0f,
              kText, true);
        BoxRW* reward = box->game_object().add_component<BoxRW>();
        reward->RW = rw;
        boxes.emplace_back(reward);
    }
    // Between the caption and the boxes, its point just over them.
    Image* pointer = icon(b, "arrow", "arrow", {0.0f, 118.0f}, {70.0f, 70.0f});
    // The half turn points the arrow down. Its lower edge is at 118 - 35 = 83, just above the
    // boxes' top at 20 + 60 = 80.
    pointer->game_object().transform().set_local_euler_angles({0.0f, 0.0f, 180.0f});
    arrow = pointer->game_object().add_component<ArrowBonus>();
    arrow->boxes = boxes;
    // Stops 0.15 of a box, 25.5 units, short of the row's outer edges, so the tip stays over a box
    // at both ends. Five boxes give 2.35 * 170 = 399.5 against a half width of 425.
    const float reach = (count * 0.5f - 0.15f) * kBoxSize.x;
    arrow->sweep_from_x = -reach;
    arrow->sweep_to_x = reach;
    arrow->sweep_seconds = home_popups::kBonusSweepSeconds;

    // The click goes through a checked Ref, so it does nothing once the popup is gone.
    Ref<WinPopup> self(&popup);
    Button* claim = button(b, "btn_bonus_coin", {}, {0.0f, -150.0f}, {480.0f, 140.0f}, kGreen, [self] {
        if (WinPopup* p = self.get()) p->GetBonus();
    });
    icon(claim->game_object(), "coin_icon", "coin", {-170.0f, 0.0f}, {90.0f, 90.0f});
    Text* payout = label(claim->game_object(), "txtBonus", "0", {40.0f, 0.0f}, {320.0f, 110.0f}, 68.0f, kText, true);
    popup.btn_bonus_coin = &claim->game_object();

    BonusRW* rw = b.add_component<BonusRW>();
    rw->arrow = arrow;
    rw->txtBonus = payout;
    popup.bonusrw = rw;
}

void build_next_buttons(GameObject& main, WinPopup& popup) {
    Ref<WinPopup> self(&popup);
    const auto next = [self] {
        if (WinPopup* p = self.get()) p->Next();
    };
    // No caption is passed: it would add a "label" child ahead of the icon, which must stay child
    // 0.
    Button* btn = button(main, "btn_next", {}, {0.0f, static_cast<float>(home_popups::kStartNextY)}, kNextSize, kBlue,
                         next);
    // Child 0 is the icon shown with "Continue" and hidden with "No thanks".
    // Clear of the caption, which stays centred for "No thanks" when the icon is hidden.
    Image* arrow = icon(btn->game_object(), "icon", "arrow", {200.0f, 0.0f}, {70.0f, 70.0f});
    arrow->game_object().transform().set_local_euler_angles({0.0f, 0.0f, -90.0f});
    // The centred caption ends at x = 150 and the icon starts at 200 - 35 = 165, so the two never
    // touch.
    popup.txt_continue = label(btn->game_object(), "txt_continue", "Continue", {0.0f, 0.0f}, {300.0f, 110.0f}, 60.0f,
                               kText, true);
    popup.btn_next = &btn->game_object();

    // Shares btn_next's position, size and callback, so the two would cover each other if shown
    // together.
    Button* lose_next = button(main, "btn_next_lose_lv3", "Next", {0.0f, static_cast<float>(home_popups::kStartNextY)},
                               kNextSize, kBlue, next);
    popup.btn_next_lose_lv3 = &lose_next->game_object();

    Image* taken = make_image(main, "i_next", {600.0f, 120.0f}, "panel", kInset);
    taken->set_raycast_target(false);
    place(taken->game_object(), {0.0f, kBonusY}, {600.0f, 120.0f});
    icon(taken->game_object(), "star", "star", {-230.0f, 0.0f}, {90.0f, 90.0f});
    label(taken->game_object(), "label", "Bonus collected!", {50.0f, 0.0f}, {460.0f, 90.0f}, 52.0f, kGold, true);
    popup.i_next = &taken->game_object();
}

}  // namespace

namespace home_popups {

WinPopup* build_win_popup(GameObject& layer, const GameData& data) {
    GameObject& root = popup_widgets::root(layer, "WinPopup", Color::clear());
    // Added while the root is inactive, so the fields below are all set before the popup first
    // wakes.
    WinPopup* popup = root.add_component<WinPopup>();
    build_backdrop(root, *popup);
    // The root's own colour is clear here; the dim is a separate layer so that it can lie over the
    // backdrop's tints.
    Image* dim = make_image(root, "dim", {0, 0}, "white", kDim);
    dim->set_raycast_target(false);
    dim->get_component<RectTransform>()->stretch();
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    build_result_heads(main, *popup);
    build_bonus_panel(main, *popup);
    build_next_buttons(main, *popup);
    // Only the address is kept, so data must outlive the popup.
    popup->level_data = &data.content.level_data;
    popup->start_next_y = kStartNextY;
    popup->end_next_y = kEndNextY;
    return popup;
}

}  // namespace home_popups
