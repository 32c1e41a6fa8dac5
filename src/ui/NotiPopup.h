#pragma once
// The short notice banner ("Not enough gem", "Watch failed, try again!"): it rises, shows its
// text in the success or failure colour and goes away 1.5 s later. A notice shown while another
// is up replaces it and starts its rise and its 1.5 s afresh.
#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/tween/tween.h"

namespace zg {
class Text;
class RectTransform;
}

class NotiPopup : public zg::Component {
public:
    // Set with the screen layout.
    zg::Ref<zg::Text> txtNoti;
    zg::Ref<zg::RectTransform> main;
    zg::Color successColor{0.22f, 0.80f, 0.36f, 1.0f};
    zg::Color failColor{0.93f, 0.27f, 0.23f, 1.0f};
    // The pending hide, if any.
    zg::TweenHandle tweenDelay;

    void ShowNoti(const std::string& noti, bool success);
    void ShowAdsNotAvailable();

    void on_destroy() override;

    static constexpr float kRiseHeight = 100.0f;
    static constexpr float kRiseSeconds = 1.2f;
    static constexpr float kShownSeconds = 1.5f;
    static constexpr const char* kAdsNotAvailable = "Load failed! Please try again";
};
