#pragma once
// The on-screen joystick: an area (with a raycast-target image) where a press puts the stick's
// base under the finger; the knob then follows the finger up to `radius` canvas units away.
// While touched, horizontal() = clamp((finger.x - base.x) / radius, -1, 1), read from the
// pointer's current position; once released it reports Input::joystick_axis() instead (the
// keyboard's or the automation's value, 0 when nobody holds it).
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui/pointer_handler.h"

namespace zg {

class Canvas;

class Joystick : public Component, public PointerHandler {
public:
    static constexpr float kDefaultRadius = 150.0f;

    float radius() const { return radius_; }
    void set_radius(float r) { radius_ = r > 0 ? r : kDefaultRadius; }

    // -1 (left) .. 1 (right).
    float horizontal() const;
    // -1 (down) .. 1 (up); the fallback axis is horizontal only, so 0 when untouched.
    float vertical() const;
    bool touched() const { return touched_; }

    // For the renderer, canvas coordinates. The base is the press point while touched and the
    // area's centre otherwise; the knob sits within `radius` of the base (untouched: moved
    // sideways by the fallback axis).
    Vec2 base_position() const;
    Vec2 knob_position() const;

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_disable() override { touched_ = false; }

private:
    // Finger offset from the base in canvas units, y up.
    Vec2 finger_offset() const;

    float radius_ = kDefaultRadius;
    bool touched_ = false;
    Vec2 base_{0, 0};
    Ref<Canvas> canvas_;
};

}  // namespace zg
