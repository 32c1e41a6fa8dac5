/*
 * Adds a click sound, a squeeze and extra events to the standard button's press and release. Both
 * effects start from the scale recorded in awake, so that must run first.
 */
#include "framework/ButtonEffectLogic.h"

#include "framework/SoundControl.h"
#include "platform/engine.h"
#include "platform/tween/tween_manager.h"

void ButtonEffectLogic::awake() { initScale = transform().local_scale(); }

void ButtonEffectLogic::on_pointer_down(const zg::PointerEvent& e) {
    zg::Button::on_pointer_down(e);
    onDown.invoke();
    EffectDown();
}

void ButtonEffectLogic::on_pointer_up(const zg::PointerEvent& e) {
    zg::Button::on_pointer_up(e);
    onUp.invoke();
    EffectUp();
}

void ButtonEffectLogic::EffectDown() {
    // Plays even when hasEffect is false, which turns off only the scaling.
    if (SoundControl* sound = SoundControl::instance()) sound->PlayShot(sound->click, 1.0f);
    if (!hasEffect) return;
    // Resetting first keeps quick repeated presses from starting at a half-finished scale.
    transform().set_local_scale(initScale);
    engine().tweens().scale(game_object(), initScale * kPressScale, kEffectSeconds).set_ease(zg::Ease::InBounce);
}

void ButtonEffectLogic::EffectUp() {
    if (!hasEffect) return;
    // Snaps back at once; the tween holds the scale there over a press tween still running.
    transform().set_local_scale(initScale);
    engine().tweens().scale(game_object(), initScale, kEffectSeconds).set_ease(zg::Ease::OutBounce);
}
