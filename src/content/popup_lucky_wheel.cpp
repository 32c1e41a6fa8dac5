/*
 * Builds the prize wheel popup: a turning disc with its slices, a fixed pointer above it, and the
 * buttons that spin or close. The slices are children of the disc, so turning that one object
 * moves them all, while the pointer and the rings around the disc belong to the panel and stay
 * still. The component receives the jackpots, the disc, the light ring, both spin buttons and the
 * slice lists, and the button handlers call back into it.
 */
#include <cmath>
#include <string>

#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "ui/LuckyWheelPopup.h"
#include "ui/RewardsContent.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{1000.0f, 1500.0f};
constexpr float kWheelY = 120.0f;
constexpr float kWheelSize = 800.0f;
constexpr float kSliceRadius = 270.0f;
const Vec2 kSliceSize{190.0f, 190.0f};
const Color kRim{1.0f, 0.84f, 0.25f, 1.0f};
const Color kDisc{0.16f, 0.19f, 0.31f, 1.0f};
const Color kSliceA{0.30f, 0.55f, 0.95f, 1.0f};
const Color kSliceB{0.55f, 0.35f, 0.85f, 1.0f};

// Slice k sits 45 x k degrees clockwise from the top, where the pointer is: the turn of
// 45 x (8 - k) + 1080 degrees clockwise brings it back under the pointer.
void build_slices(GameObject& disc, LuckyWheelPopup& popup) {
    for (int k = 0; k < LuckyWheelPopup::kSlices; ++k) {
        // The angle step follows from the slice count, so the slices stay evenly spread if that
        // count changes.
        const float deg = 360.0f / LuckyWheelPopup::kSlices * static_cast<float>(k);
        const float rad = deg * 3.14159265f / 180.0f;
        // The two colours alternate by index. With an even number of slices the last and the first
        // also differ, so no neighbours match around the circle.
        Image* plate = make_image(disc, "rewards_obj_" + std::to_string(k), kSliceSize, "circle",
                                  k % 2 ? kSliceB : kSliceA);
        plate->set_raycast_target(false);
        GameObject& slice = plate->game_object();
        // Sine gives x and cosine gives y because the angle starts at the top and grows clockwise.
        // Slice 0 is at (0, 270), and slice 2, at 90 degrees, is at (270, 0).
        place(slice, {kSliceRadius * std::sin(rad), kSliceRadius * std::cos(rad)}, kSliceSize);
        // The negative angle turns the slice clockwise to match its position, so its content has
        // its top towards the rim and reads upright when the slice is under the pointer.
        slice.transform().set_local_euler_angles({0.0f, 0.0f, -deg});
        // Child 0 holds the coin icon (its child 0), the key icon (its child 1) and the label.
        RectTransform* holder = make_rect(slice, "content", kSliceSize);
        // The coin and the key share one spot and size, so only one of them should be visible at a
        // time. Their creation order matters, since they are told apart by child index.
        icon(holder->game_object(), "coin", "coin", {0.0f, 30.0f}, {90.0f, 90.0f});
        icon(holder->game_object(), "key", "key", {0.0f, 30.0f}, {90.0f, 90.0f});
        Text* amount = label(holder->game_object(), "txt_rewards_" + std::to_string(k), "0", {0.0f, -45.0f},
                             {180.0f, 60.0f}, 46.0f, kText, true);
        // Both lists grow once per pass, so entry k of each refers to slice k.
        popup.rewards_obj.emplace_back(&slice);
        popup.txt_rewards.emplace_back(amount);
    }
}

}  // namespace

namespace home_popups {

LuckyWheelPopup* build_lucky_wheel_popup(GameObject& layer, const RewardsContent& content) {
    GameObject& root = popup_widgets::root(layer, "LuckyWheelPopup");
    LuckyWheelPopup* popup = root.add_component<LuckyWheelPopup>();
    popup->jackpots = content.wheel_jackpots;
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    label(main, "title", "LUCKY WHEEL", {0.0f, 630.0f}, {900.0f, 120.0f}, 88.0f, kGold, true);

    // Three circles share one centre and are created from largest to smallest: 840, 810 and 800
    // wide. What stays visible is a 15-unit gold ring, then a 5-unit dark one around the disc.
    Image* light = icon(main, "light", "circle", {0.0f, kWheelY}, Vec2(kWheelSize + 40.0f), kRim);
    light->set_preserve_aspect(false);
    Image* rim = icon(main, "rim", "circle", {0.0f, kWheelY}, Vec2(kWheelSize + 10.0f), kPanel);
    rim->set_preserve_aspect(false);
    Image* disc = icon(main, "wheel", "circle", {0.0f, kWheelY}, Vec2(kWheelSize), kDisc);
    disc->set_preserve_aspect(false);
    build_slices(disc->game_object(), *popup);
    // The star reaches 75 units from the centre, while the slices start at 270 - 95 = 175, so it
    // covers none of them.
    icon(disc->game_object(), "hub", "star", {0.0f, 0.0f}, {150.0f, 150.0f}, kGold);
    popup->wheel = &disc->game_object();
    popup->light = &light->game_object();
    // The pointer over the top of the wheel, pointing down at the slice that wins.
    Image* pointer = icon(main, "pointer", "arrow", {0.0f, kWheelY + kWheelSize * 0.5f + 10.0f}, {110.0f, 110.0f},
                          kRed);
    // The half turn makes the arrow point down. It is a child of the panel, not of the disc, so it
    // keeps its place while the wheel turns.
    pointer->game_object().transform().set_local_euler_angles({0.0f, 0.0f, 180.0f});

    Ref<LuckyWheelPopup> self(popup);
    Button* spin = button(main, "btn_spin", "FREE SPIN", {0.0f, -430.0f}, {520.0f, 150.0f}, kGreen, [self] {
        if (LuckyWheelPopup* p = self.get()) p->Spin(true);
    });
    Button* video = button(main, "btn_spin_video", {}, {0.0f, -430.0f}, {520.0f, 150.0f}, kOrange, [self] {
        if (LuckyWheelPopup* p = self.get()) p->SpinVideo();
    });
    label(video->game_object(), "label", "SPIN", {0.0f, 18.0f}, {500.0f, 70.0f}, 58.0f, kText, true);
    label(video->game_object(), "video", "Watch a video", {0.0f, -42.0f}, {500.0f, 44.0f}, 34.0f);
    // Both spin buttons occupy the same rectangle. The video one starts inactive, so the free spin
    // is what the player sees until the component switches them.
    video->game_object().set_active(false);
    popup->btn_spin = &spin->game_object();
    popup->btn_spin_video = &video->game_object();
    button(main, "btn_close", "Close", {0.0f, -610.0f}, {360.0f, 120.0f}, kGrey, [self] {
        if (LuckyWheelPopup* p = self.get()) p->Hide();
    });
    return popup;
}

}  // namespace home_popups
