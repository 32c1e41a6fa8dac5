#pragma once
// The lesson's drag gesture: a pointing hand that slides from one board cell to another on the
// screen, again and again, while its hint is shown.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace zg {
class RectTransform;
}

class LessonHand : public zg::Component {
public:
    zg::Ref<zg::RectTransform> hand;
    zg::Vec2 from{0.0f}, to{0.0f};  // anchored positions of the hand
    float seconds = 1.2f;            // one slide

    void on_enable() override;
    void on_disable() override;
};
