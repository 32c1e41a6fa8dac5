#pragma once
// The lesson's drag gesture: a pointing hand that slides from one board cell to another on the
// screen, again and again, while its hint is shown, over a trail of dots ending in a ring.
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace zg {
class RectTransform;
}

class LessonHand : public zg::Component {
public:
    zg::Ref<zg::RectTransform> hand;
    std::vector<zg::Ref<zg::RectTransform>> trail;  // evenly along the way, first to last
    zg::Ref<zg::RectTransform> target;              // at the far end
    zg::Vec2 from{0.0f}, to{0.0f};                  // anchored positions of the hand
    float seconds = 1.2f;                           // one slide

    // Lays the hint out between two canvas points (anchored to the canvas's bottom-left, y up).
    void SetPath(zg::Vec2 a, zg::Vec2 b);
    // Between the screen points of two world positions as the main camera sees them now: the
    // units the lesson points at are found when it shows the hint, on whatever cells they stand.
    void AimAt(const zg::Vec3& from_world, const zg::Vec3& to_world);

    void on_enable() override;
    void on_disable() override;

private:
    void start_slide();

    bool sliding_ = false;  // enabled: a new path restarts the slide
};
