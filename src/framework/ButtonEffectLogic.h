#pragma once
// The game's press-effect button: a standard button that also raises onDown on press and onUp
// on release, plays the click and squeezes to 0.9 of its size while pressed.
#include "platform/math.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_event.h"

class ButtonEffectLogic : public zg::Button {
public:
    static constexpr float kPressScale = 0.9f;
    static constexpr float kEffectSeconds = 0.1f;

    bool hasEffect = true;
    zg::UiEvent<> onEnter, onDown, onExit, onUp;  // onEnter and onExit are never raised
    zg::Vec3 initScale{1.0f};                     // the local scale at creation

    void awake() override;
    void on_pointer_down(const zg::PointerEvent& e) override;
    void on_pointer_up(const zg::PointerEvent& e) override;

    // The effects alone, without events.
    void EffectDown();
    void EffectUp();
};
