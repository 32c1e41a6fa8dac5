#pragma once
// The fill of a unit's hit-point bar. There is no world-space canvas, so the bar is two boxes over
// the unit's head: this component scales its own box from the bar's left edge, keeping the left
// end where it is, so a fill of 0.3 covers the left 30 % of the bar.
#include "platform/component.h"

class HpFill : public zg::Component {
public:
    // Full length of the bar along its local x, in the parent's units.
    float width = 1.0f;
    // The box's height and depth.
    float thickness = 0.08f;

    float fill_amount() const { return fill_amount_; }
    // Clamped to 0..1.
    void set_fill_amount(float amount);

    void awake() override { apply(); }

private:
    void apply();
    float fill_amount_ = 1.0f;
};
