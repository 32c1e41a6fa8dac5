#pragma once
// A pressable control. A press on it raises on_press, lifting the finger anywhere raises
// on_release, and lifting it over the button again raises on_click. A button that is not
// interactable still takes the press (nothing under it sees it) but raises nothing. Derived
// buttons (a press effect, a sound) override the pointer hooks and call these first.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace zg {

class Button : public Component, public PointerHandler {
public:
    bool interactable() const override { return interactable_; }
    // Turning it off during a press ends the press without a release event.
    void set_interactable(bool on);
    // The finger went down on it and has not been lifted yet.
    bool pressed() const { return pressed_; }

    UiEvent<> on_click;
    UiEvent<> on_press;
    UiEvent<> on_release;

    // Raises on_click as a tap would (nothing when not interactable).
    void click();

    // Tint of the button's image for its state, as the renderer applies it.
    Color tint() const;
    void set_tints(const Color& normal, const Color& pressed, const Color& disabled);

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_pointer_click(const PointerEvent& e) override;
    void on_disable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Color normal_tint_ = Color::white();
    Color pressed_tint_{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled_tint_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace zg
