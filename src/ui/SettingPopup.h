#pragma once
// The settings: sound, music and vibration switches. Each is stored at once and takes effect at
// once: sound mutes the effect players, music the music player, vibration the hit buzz.
#include "framework/Popup.h"
#include "platform/object.h"

namespace zg {
class GameObject;
}

class SettingPopup : public Popup {
public:
    // Set with the screen layout: child 0 is the "on" picture, child 1 the "off" picture.
    zg::Ref<zg::GameObject> sound, music, vibrate;

    void Sound();
    void Music();
    void Vibrate();

    void on_enable() override;

private:
    void Redraw();
};
