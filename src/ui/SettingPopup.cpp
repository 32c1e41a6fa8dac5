#include "ui/SettingPopup.h"

#include "core/pref_data.h"
#include "framework/SoundControl.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "ui/UIController.h"

using namespace zg;

namespace {

void show_switch(GameObject* s, bool on) {
    if (!s) return;
    if (s->child_count() > 0) s->child(0)->set_active(on);
    if (s->child_count() > 1) s->child(1)->set_active(!on);
}

void play_click() {
    if (SoundControl* s = SoundControl::instance()) s->PlayShot(s->click, 1.0f);
}

// A switch the store could not keep stays as it was, and the player is told.
void tell_if_not_stored(const PrefData& pref) {
    if (!pref.all_stored()) UIController::NoticeNotStored();
}

}  // namespace

void SettingPopup::on_enable() { Redraw(); }

// Every switch shows what the store holds, so a refused write never shows as taken.
void SettingPopup::Redraw() {
    const PrefData pref(engine());
    show_switch(sound.get(), pref.sound() != 0);
    show_switch(music.get(), pref.music() != 0);
    show_switch(vibrate.get(), pref.vibrate());
}

void SettingPopup::Sound() {
    PrefData pref(engine());
    pref.set_sound(pref.sound() != 0 ? 0 : 1);
    tell_if_not_stored(pref);
    Redraw();
    if (SoundControl* s = SoundControl::instance()) s->ChangeSoundVolume();
    // Heard only when sound is on after the switch.
    play_click();
}

void SettingPopup::Music() {
    PrefData pref(engine());
    pref.set_music(pref.music() != 0 ? 0 : 1);
    tell_if_not_stored(pref);
    Redraw();
    if (SoundControl* s = SoundControl::instance()) s->ChangeMusicVolume();
    play_click();
}

void SettingPopup::Vibrate() {
    PrefData pref(engine());
    pref.set_vibrate(!pref.vibrate());
    tell_if_not_stored(pref);
    Redraw();
    play_click();
}
