/*
 * Shows a short notice that rises and then hides itself, with tweenDelay holding the one pending
 * hide.
 */
#include "ui/NotiPopup.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

using namespace zg;

void NotiPopup::ShowNoti(const std::string& noti, bool success) {
    game_object().set_active(true);
    TweenManager& tweens = engine().tweens();
    if (RectTransform* panel = main.get()) {
        // The old rise is stopped and the panel put back at 0, so each notice climbs the full
        // height.
        tweens.kill(&panel->game_object());
        panel->set_anchored_position({0, 0});
        tween_anchored_y(*panel, kRiseHeight, kRiseSeconds);
    }
    if (Text* label = txtNoti.get()) {
        label->set_text(noti);
        label->set_color(success ? successColor : failColor);
    }
    // Without this, a notice shown 1 s after another would be hidden by the older timer after only
    // 0.5 s.
    tweens.kill(tweenDelay);
    tweenDelay = tweens
                     .delayed_call(kShownSeconds,
                                   [this] {
                                       tweenDelay = {};
                                       game_object().set_active(false);
                                   })
                     .set_target(this)
                     .handle();
}

void NotiPopup::ShowAdsNotAvailable() { ShowNoti(kAdsNotAvailable, false); }

void NotiPopup::on_destroy() {
    // The pending callback holds a bare this, so it must not outlive the component.
    engine().tweens().kill(tweenDelay);
    tweenDelay = {};
}
