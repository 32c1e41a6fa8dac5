#pragma once
// The bonus-level offer after a loss from level 4 on: a bonus merge level instead of playing the
// lost level again. The first bonus level of the player's life is free, every later one costs a
// rewarded video; closing the offer plays the lost level again.
#include "framework/Popup.h"
#include "platform/object.h"

namespace zg {
class GameObject;
class RectTransform;
}  // namespace zg

class BonusLevelPopup : public Popup {
public:
    // The current bonus level was entered through a video (its enemies pay a little more).
    static inline bool by_video = false;

    static constexpr float kCloseDelay = 3.0f;
    // The prize bobs this far down on its cord and back, for as long as the offer is open.
    static constexpr float kBobDrop = 60.0f;
    static constexpr float kBobSeconds = 0.9f;

    // Set with the screen layout.
    zg::Ref<zg::GameObject> btn_go_by_video, btn_go_free, btn_close;
    // A cord from its own top down to the bobbing prize it holds.
    zg::Ref<zg::RectTransform> line, line_target;

    // True when the popup closes because a bonus level starts.
    bool hideByGoLevel = false;

    void GoBonusLevelFree();
    void GoBonusLevelByVideo();
    // The close button: plays the lost level again, unless a bonus level is starting.
    void Hide() override;

    void on_enable() override;
    void on_disable() override;
    void update() override;

private:
    void GoBonusLevel(bool video);
    // A close already under way: its level reload must not run twice.
    bool closing_ = false;
    float prize_top_ = 0.0f;
    bool prize_top_known_ = false;
};
