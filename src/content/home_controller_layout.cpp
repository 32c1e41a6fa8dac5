#include "content/home_controller_layout.h"

#include <string>

#include "content/game_data.h"
#include "content/home_layout.h"
#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "ui/BonusLevelPopup.h"
#include "ui/DailyReward.h"
#include "ui/DeletePopup.h"
#include "ui/Deleting.h"
#include "ui/DictionaryPopup.h"
#include "ui/GiftPopup.h"
#include "ui/LuckyBoxPopup.h"
#include "ui/LuckyWheelPopup.h"
#include "ui/NewLevelPopup.h"
#include "ui/NotiPopup.h"
#include "ui/OfflineEarningPopup.h"
#include "ui/Only1TimePopup.h"
#include "ui/PanelGem.h"
#include "ui/PanelMoney.h"
#include "ui/RatingPopup.h"
#include "ui/SettingPopup.h"
#include "ui/SummonPopup.h"
#include "ui/UIController.h"
#include "ui/WinPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

// Rows under the currency panels, measured from the top of the screen (y up, so negative).
constexpr float kFirstRowY = -200.0f;
constexpr float kSideMargin = home_layout::kPanelMargin;
// The middle of the top of the screen, from the level caption down to the map bar, belongs to
// the battle's level bar: the add-coin button stays left of its progress marks, and the key
// slots sit in the gap between the two counters.
const Vec2 kAddCoinSize{240.0f, 110.0f};
const Vec2 kSideButton{180.0f, 180.0f};
const Vec2 kSummonButton{150.0f, 150.0f};
// Bottom-right corner of the summon button from the screen's: above the bundle buttons' row.
constexpr Vec2 kSummonFromBottomRight{-kSideMargin, 470.0f};
const Vec2 kKeySlot{66.0f, 66.0f};
constexpr float kKeyPitch = 74.0f;
// Each slot on its own small plate in the counters' colour (hidden with the slot), the empty one
// showing the faint outline of the key it waits for.
const Color kKeyPlateColor{0.10f, 0.12f, 0.20f, 0.75f};
const Color kEmptySlot{1.0f, 1.0f, 1.0f, 0.25f};
const Vec2 kBinSize{210.0f, 210.0f};
const Vec2 kSettingButton{110.0f, 110.0f};
constexpr Vec2 kSettingFromTopLeft{kSideMargin, kFirstRowY - 420.0f};

// Pins `object` to a corner of the screen by its own matching corner.
void pin(GameObject& object, Vec2 corner, Vec2 offset, Vec2 size) {
    if (auto* rect = object.get_component<RectTransform>()) rect->place(corner, offset, size);
}

template <class T>
T* find_component(GameObject& canvas, const char* name) {
    GameObject* o = canvas.find(name);
    T* c = o ? o->get_component<T>() : nullptr;
    if (!c) log_warning(std::string("home screen: no ") + name + " to wire to the home controller");
    return c;
}

void build_add_coin(GameObject& canvas, UIController& ui) {
    Ref<UIController> self(&ui);
    Button* btn = button(canvas, "btn_add_coin", {}, {0, 0}, kAddCoinSize, kGreen, [self] {
        if (UIController* c = self.get()) c->ShowAddCoin();
    });
    pin(btn->game_object(), {0.0f, 1.0f}, {kSideMargin, kFirstRowY}, kAddCoinSize);
    icon(btn->game_object(), "coin_icon", "coin", {-74.0f, 0.0f}, {72.0f, 72.0f});
    ui.txt_add_coin = label(btn->game_object(), "txt_add_coin", "+0", {38.0f, 0.0f}, {150.0f, 80.0f}, 54.0f, kText,
                            true);
    ui.btn_add_coin = &btn->game_object();
    btn->game_object().set_active(false);
}

void build_key_slots(GameObject& canvas, UIController& ui) {
    const Vec2 row_size{3 * kKeyPitch, kKeySlot.y};
    // Level with the counters' middle.
    const float counters_middle = -(home_layout::kPanelMargin + home_layout::kPanelSize.y * 0.5f) + row_size.y * 0.5f;
    RectTransform* row = make_rect(canvas, "keys", row_size);
    row->place({0.5f, 1.0f}, {0.0f, counters_middle}, row_size);
    for (int i = 0; i < 3; ++i) {
        Image* slot = make_image(row->game_object(), "keys_" + std::to_string(i), kKeySlot, "panel_round",
                                 kKeyPlateColor);
        slot->set_raycast_target(false);
        place(slot->game_object(), {(i - 1) * kKeyPitch, 0.0f}, kKeySlot);
        // Child 0 the collected key, child 1 the empty slot.
        icon(slot->game_object(), "key", "key", {0, 0}, kKeySlot * 0.82f);
        icon(slot->game_object(), "empty", "key", {0, 0}, kKeySlot * 0.82f, kEmptySlot);
        // Shown at the return to the board, with the stored keys.
        slot->game_object().set_active(false);
        ui.keys.emplace_back(&slot->game_object());
    }
}

// A square button pinned by its own `corner` to that corner of the screen, `offset` from it, an
// icon over its caption.
GameObject& side_button(GameObject& canvas, const char* name, const char* caption, const char* sprite, Vec2 corner,
                        Vec2 offset, Vec2 size, const Color& color, std::function<void()> on_click) {
    Button* btn = button(canvas, name, {}, {0, 0}, size, color, std::move(on_click));
    pin(btn->game_object(), corner, offset, size);
    const float s = size.y;
    icon(btn->game_object(), "icon", sprite, {0.0f, 0.11f * s}, Vec2(0.55f * s));
    label(btn->game_object(), "label", caption, {0.0f, -0.345f * s}, {size.x - 10.0f, 0.28f * s}, 0.21f * s, kText,
          true);
    return btn->game_object();
}

void build_side_buttons(GameObject& canvas, UIController& ui) {
    const Vec2 top_right{1.0f, 1.0f};
    Ref<UIController> self(&ui);
    GameObject& wheel = side_button(canvas, "btn_lucky_wheel", "SPIN", "wheel", top_right, {-kSideMargin, kFirstRowY},
                                    kSideButton, kOrange, [self] {
                                        if (UIController* c = self.get()) c->BtnLuckyWheel();
                                    });
    // Under the button, clear of its caption: the countdown takes two lines.
    ui.txt_lucky_wheel_cd = label(wheel, "txt_lucky_wheel_cd", "FREE SPIN", {0.0f, -126.0f}, {220.0f, 70.0f}, 30.0f,
                                  kText, true);
    wheel.set_active(false);
    ui.btn_lucky_wheel = &wheel;

    // The card collection is the unit dictionary.
    GameObject& card = side_button(canvas, "btn_card", "CARDS", "star", top_right, {-kSideMargin, kFirstRowY - 260.0f},
                                   kSideButton, kBlue, [self] {
                                       if (UIController* c = self.get()) c->ShowDictionary();
                                   });
    card.set_active(false);
    ui.btn_card = &card;

    // Down by the buy buttons, in the grass between the board and the bundle row: the right
    // column's third place would cover the gift at the end of the halfway line.
    GameObject& summon = side_button(canvas, "btn_summon", "SUMMON", "gem", {1.0f, 0.0f}, kSummonFromBottomRight,
                                     kSummonButton, kGreen, [self] {
                                         if (UIController* c = self.get()) c->ShowSummon();
                                     });
    Image* tag = make_image(summon, "new_summon", {110.0f, 56.0f}, "circle", kRed);
    tag->set_raycast_target(false);
    place(tag->game_object(), {kSummonButton.x * 0.5f - 30.0f, kSummonButton.y * 0.5f - 10.0f}, {110.0f, 56.0f});
    label(tag->game_object(), "label", "NEW", {0, 0}, {100.0f, 48.0f}, 34.0f, kText, true);
    tag->game_object().set_active(false);
    summon.set_active(false);
    ui.btn_summon = &summon;
    ui.new_summon = &tag->game_object();
}

void build_delete_zone(GameObject& canvas, UIController& ui) {
    RectTransform* zone = make_rect(canvas, "btn_delete", kBinSize);
    zone->place({0.0f, 1.0f}, {kSideMargin, kFirstRowY - 170.0f}, kBinSize);
    GameObject& z = zone->game_object();
    // Child 0: the picture the zone tints while a unit is over it; it takes the finger.
    Image* bin = make_image(z, "img", kBinSize, "circle", Deleting::kIdleColor);
    place(bin->game_object(), {0, 0}, kBinSize);
    Image* plate = icon(bin->game_object(), "plate", "circle", {0, 0}, kBinSize * 0.86f, kRed);
    plate->set_preserve_aspect(false);
    label(bin->game_object(), "label", "DELETE", {0, 0}, {180.0f, 60.0f}, 40.0f, kText, true);
    z.add_component<Deleting>();
    z.set_active(false);
    ui.btn_delete = &z;
}

// The settings: a small round button on the left, below the add-coin button and the bin.
void build_setting_button(GameObject& canvas, UIController& ui) {
    Ref<UIController> self(&ui);
    Button* btn = button(canvas, "btn_setting", {}, {0, 0}, kSettingButton, kInset, [self] {
        if (UIController* c = self.get()) c->ShowSetting();
    });
    pin(btn->game_object(), {0.0f, 1.0f}, kSettingFromTopLeft, kSettingButton);
    // A gear, from the font.
    label(btn->game_object(), "icon", "\u2699", {0, 0}, kSettingButton * 0.9f, 84.0f, kText, false);
    ui.btn_setting = &btn->game_object();
}

}  // namespace

UIController* build_home_controller(Engine& engine, GameObject& canvas, const GameData& data) {
    Engine::BuildScope scope(engine);
    UIController* ui = canvas.add_component<UIController>();
    ui->panelMoney = find_component<PanelMoney>(canvas, "PanelMoney");
    ui->panelGem = find_component<PanelGem>(canvas, "PanelGem");
    ui->notiPopup = engine.find_component<NotiPopup>(true);

    build_add_coin(canvas, *ui);
    build_key_slots(canvas, *ui);
    build_side_buttons(canvas, *ui);
    build_delete_zone(canvas, *ui);

    // One layer for the popups, in the order they stack: the rating prompt opens over the result.
    Canvas* popups_canvas = make_canvas(canvas.engine(), "Popups", home_layout::kHomePopupsSortOrder);
    popups_canvas->set_reference_resolution(home_layout::kReferenceResolution);
    GameObject& popups = popups_canvas->game_object();
    ui->popups = &popups;
    ui->winPopup = home_popups::build_win_popup(popups, data);
    ui->newLevelPopup = home_popups::build_new_level_popup(popups, data);
    ui->luckyBoxPopup = home_popups::build_lucky_box_popup(popups);
    ui->deletePopup = home_popups::build_delete_popup(popups, data);
    ui->ratingPopup = home_popups::build_rating_popup(popups);
    ui->dailyRewardPopup = home_popups::build_daily_reward_popup(popups, data.rewards);
    ui->luckyWheelPopup = home_popups::build_lucky_wheel_popup(popups, data.rewards);
    ui->only1TimePopup = home_popups::build_one_time_offer_popup(popups, data.rewards);
    ui->giftPopup = home_popups::build_gift_popup(popups, data.rewards);
    // Summon shop, dictionary, settings and the bonus-level offer.
    ui->summonPopup = home_popups::build_summon_popup(popups, data);
    ui->dictionaryPopup = home_popups::build_dictionary_popup(popups, data);
    ui->settingPopup = home_popups::build_setting_popup(popups);
    ui->bonusLevelPopup = home_popups::build_bonus_level_popup(popups);
    // Last: the time away is told before anything else, and over it.
    ui->offlineEarningPopup = home_popups::build_offline_earning_popup(popups);
    build_setting_button(canvas, *ui);
    return ui;
}
