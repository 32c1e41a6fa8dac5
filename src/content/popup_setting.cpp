/*
 * Builds the settings popup with three switches, for sound, music and vibration, and a close
 * button. Each switch is a button holding an "on" and an "off" picture, and the component receives
 * the switch objects so that it can show the right one. A press only calls the matching method of
 * the component; no setting is read or stored here.
 */
#include <functional>
#include <string>

#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/SettingPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{820.0f, 900.0f};
const Vec2 kSwitchSize{240.0f, 110.0f};

// A row: its caption on the left, the switch on the right; the switch's child 0 is its "on"
// picture, child 1 its "off" picture.
GameObject& switch_row(GameObject& main, const char* name, const char* caption, float y, std::function<void()> press) {
    label(main, std::string(name) + "_caption", caption, {-170.0f, y}, {380.0f, 100.0f}, 60.0f, kText, true);
    // The button's own image is clear but still serves as the press area, since icon() makes the
    // pictures above it ignore raycasts. The caption must stay empty: a label added by button()
    // would become child 0 and shift both pictures.
    Button* b = button(main, name, {}, {200.0f, y}, kSwitchSize, Color::clear(), std::move(press));
    GameObject& s = b->game_object();
    // The order of this list fixes the child indices, so swapping the values would exchange the
    // two pictures.
    for (const bool on : {true, false}) {
        // Both pictures fill the same rectangle and neither is hidden here, so the component has
        // to choose between them before the switch reads correctly.
        Image* picture = icon(s, on ? "on" : "off", "button", {0, 0}, kSwitchSize, on ? kGreen : kGrey);
        picture->set_preserve_aspect(false);
        label(picture->game_object(), "label", on ? "ON" : "OFF", {0, 0}, kSwitchSize - Vec2(20.0f, 10.0f), 52.0f,
              kText, true);
    }
    return s;
}

}  // namespace

namespace home_popups {

SettingPopup* build_setting_popup(GameObject& layer) {
    GameObject& root = popup_widgets::root(layer, "SettingPopup");
    SettingPopup* popup = root.add_component<SettingPopup>();
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    label(main, "title", "SETTINGS", {0.0f, 340.0f}, {740.0f, 110.0f}, 80.0f, kGold, true);
    Ref<SettingPopup> self(popup);
    popup->sound = &switch_row(main, "sound", "Sound", 170.0f, [self] {
        if (SettingPopup* p = self.get()) p->Sound();
    });
    popup->music = &switch_row(main, "music", "Music", 20.0f, [self] {
        if (SettingPopup* p = self.get()) p->Music();
    });
    // The rows are 150 units apart, at 170, 20 and -130, and a further row would have to fit above
    // the close button at -330.
    popup->vibrate = &switch_row(main, "vibrate", "Vibrate", -130.0f, [self] {
        if (SettingPopup* p = self.get()) p->Vibrate();
    });
    button(main, "btn_close", "Close", {0.0f, -330.0f}, {360.0f, 120.0f}, kGrey, [self] {
        if (SettingPopup* p = self.get()) p->Hide();
    });
    return popup;
}

}  // namespace home_popups
