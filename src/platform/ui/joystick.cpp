/*
 * Turns a press into stick values and drawing positions. The press stores the base and the root
 * canvas, and later reads convert the live pointer position through that canvas, so the stick
 * moves without drag events.
 */
#include "platform/ui/joystick.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zg {

Vec2 Joystick::finger_offset() const {
    const Canvas* c = canvas_.get();
    const Vec2 screen = engine().input().pointer_position();
    const Vec2 finger = c ? c->screen_to_canvas(screen) : screen;
    // Canvas y points down, so a base at 500 and a finger at 440 give +60, meaning up.
    return {finger.x - base_.x, base_.y - finger.y};
}

float Joystick::horizontal() const {
    if (!touched_) return engine().input().joystick_axis();
    return std::clamp(finger_offset().x / radius_, -1.0f, 1.0f);
}

float Joystick::vertical() const {
    if (!touched_) return 0.0f;
    return std::clamp(finger_offset().y / radius_, -1.0f, 1.0f);
}

Vec2 Joystick::base_position() const {
    if (touched_) return base_;
    return ui_frame_of(game_object()).bounds().center();
}

Vec2 Joystick::knob_position() const {
    const Vec2 base = base_position();
    if (!touched_) return base + Vec2(engine().input().joystick_axis() * radius_, 0);
    Vec2 offset = finger_offset();
    const float len = glm::length(offset);
    // Shortens both axes together to keep the knob on a circle, while horizontal() and vertical()
    // clamp separately: at radius 150 an offset of (150, 150) reads (1, 1) but draws at about
    // (106, 106).
    if (len > radius_) offset *= radius_ / len;
    return {base.x + offset.x, base.y - offset.y};
}

void Joystick::on_pointer_down(const PointerEvent& e) {
    touched_ = true;
    base_ = e.position;
    canvas_ = root_canvas_of(game_object());
}

void Joystick::on_pointer_up(const PointerEvent&) { touched_ = false; }

}  // namespace zg
