/*
 * Turns pointer hooks into press, release and click events, with pressed_ linking a press to its
 * release.
 */
#include "platform/ui/button.h"

namespace zg {

void Button::set_interactable(bool on) {
    interactable_ = on;
    // With this cleared, the later on_pointer_up() returns early and raises no on_release.
    if (!on) pressed_ = false;
}

void Button::click() {
    if (interactable_ && is_active_and_enabled()) on_click.invoke();
}

Color Button::tint() const {
    if (!interactable_) return disabled_tint_;
    return pressed_ ? pressed_tint_ : normal_tint_;
}

void Button::set_tints(const Color& normal, const Color& pressed, const Color& disabled) {
    normal_tint_ = normal;
    pressed_tint_ = pressed;
    disabled_tint_ = disabled;
}

void Button::on_pointer_down(const PointerEvent&) {
    if (!interactable_) return;
    // Set before the event, so listeners already see pressed() as true.
    pressed_ = true;
    on_press.invoke();
}

void Button::on_pointer_up(const PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    on_release.invoke();
}

void Button::on_pointer_click(const PointerEvent&) {
    if (interactable_) on_click.invoke();
}

}  // namespace zg
