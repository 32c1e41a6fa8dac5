/*
 * Builds the popup where keys are spent on opening chests. The key slots and chests are created in
 * index order and appended to the component's lists, so an index means the same slot or chest in
 * the scene and in the component. A press on a chest passes its index to OpenBox, and the button
 * below asks the component for more keys. Which pictures show at a given moment is not settled
 * here.
 */
#include <string>

#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/LuckyBoxPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{920.0f, 1150.0f};
const Vec2 kChestSize{250.0f, 250.0f};
const Vec2 kKeySize{110.0f, 110.0f};
const Color kChestColor{0.62f, 0.38f, 0.18f, 1.0f};
const Color kUsedKey{0.22f, 0.23f, 0.30f, 1.0f};

void build_key_slots(GameObject& main, LuckyBoxPopup& popup) {
    for (int i = 0; i < LuckyBoxPopup::kMaxKeys; ++i) {
        // The offsets are -150, 0 and 150 for i = 0, 1 and 2. The 1 is a fixed middle index, so
        // the row is centred for three keys and a different count needs another formula.
        Image* key = icon(main, "arrayKeys_" + std::to_string(i), "key", {(i - 1) * 150.0f, 320.0f}, kKeySize);
        // Child 0: a dark key drawn exactly over the gold one, so a used key reads as spent
        // without any of the gold showing round its edges.
        icon(key->game_object(), "used", "key", {0, 0}, kKeySize, kUsedKey);
        popup.arrayKeys.emplace_back(&key->game_object());
    }
}

void build_chests(GameObject& main, LuckyBoxPopup& popup) {
    Ref<LuckyBoxPopup> self(&popup);
    for (int i = 0; i < home_popups::kLuckyChests; ++i) {
        // Subtracting half of the last index centres the row for whatever count is set. Three
        // chests, for example, would stand at -280, 0 and 280, with 30 units between neighbours
        // that are 250 wide.
        const float x = (i - (home_popups::kLuckyChests - 1) * 0.5f) * 280.0f;
        // The index is captured by value, so each handler keeps its own chest number after the
        // loop has moved on.
        Button* box = button(main, "box_" + std::to_string(i), {}, {x, 20.0f}, kChestSize, kInset, [self, i] {
            if (LuckyBoxPopup* p = self.get()) p->OpenBox(i);
        });
        GameObject& b = box->game_object();
        // The chest picture is 30 units smaller than its button each way, which leaves a 15-unit
        // border of the button showing around it.
        Image* chest = icon(b, "chestImg_" + std::to_string(i), "panel", {0, 0}, kChestSize - Vec2(30.0f), kChestColor);
        chest->set_preserve_aspect(false);
        icon(chest->game_object(), "lock", "lock", {0, 0}, {100.0f, 100.0f});
        // The coin and the prize are children of the button, not of the chest picture, so the
        // component can handle the closed chest and its contents separately.
        Image* coin = icon(b, "coinImg_" + std::to_string(i), "coin", {0.0f, 30.0f}, {140.0f, 140.0f});
        Text* prize = label(b, "cointTxt_" + std::to_string(i), "0", {0.0f, -80.0f}, {230.0f, 70.0f}, 56.0f, kGold,
                            true);
        // These three lists run in parallel: entry i of each belongs to chest i, so they must be
        // extended together.
        popup.chestImg.emplace_back(&chest->game_object());
        popup.coinImg.emplace_back(&coin->game_object());
        popup.cointTxt.emplace_back(prize);
    }
}

}  // namespace

namespace home_popups {

LuckyBoxPopup* build_lucky_box_popup(GameObject& layer) {
    GameObject& root = popup_widgets::root(layer, "LuckyBoxPopup");
    LuckyBoxPopup* popup = root.add_component<LuckyBoxPopup>();
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    label(main, "title", "LUCKY BOX", {0.0f, 470.0f}, {800.0f, 120.0f}, 88.0f, kGold, true);
    build_key_slots(main, *popup);
    build_chests(main, *popup);
    label(main, "hint", "Each key opens one chest", {0.0f, -200.0f}, {800.0f, 70.0f}, 46.0f);
    Ref<LuckyBoxPopup> self(popup);
    Button* more = button(main, "btn_get_more_key", {}, {0.0f, -330.0f}, {520.0f, 140.0f}, kGreen, [self] {
        if (LuckyBoxPopup* p = self.get()) p->GetKeysADS();
    });
    // The key picture covers -235 to -145 and the text box starts at -140, so the two stay apart
    // inside the 520-unit button.
    icon(more->game_object(), "key_icon", "key", {-190.0f, 0.0f}, {90.0f, 90.0f});
    label(more->game_object(), "label", "Get 3 keys", {40.0f, 0.0f}, {360.0f, 110.0f}, 58.0f, kText, true);
    popup->btn_get_more_key = &more->game_object();
    button(main, "btn_close", "Close", {0.0f, -480.0f}, {360.0f, 120.0f}, kGrey, [self] {
        if (LuckyBoxPopup* p = self.get()) p->Hide();
    });
    return popup;
}

}  // namespace home_popups
