/*
 * Opens and closes a popup by scaling its panel.
 */
#include "framework/Popup.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"

void Popup::Show(const std::any& /*data*/) {
    if (zg::GameObject* panel = main.get()) {
        // Reset first, so every opening grows from the same size.
        panel->transform().set_local_scale(zg::Vec3(kShowFromScale));
        engine().tweens().scale(*panel, 1.0f, kShowSeconds);
    }
    game_object().set_active(true);
}

void Popup::Hide() {
    // The popup may be destroyed before the tween ends, so the callback holds a reference it can
    // test.
    zg::Ref<zg::GameObject> self(&game_object());
    zg::GameObject* panel = main.get();
    if (!panel) {
        game_object().set_active(false);
        return;
    }
    engine().tweens().scale(*panel, kShowFromScale, kHideSeconds).on_complete([self] {
        if (zg::GameObject* o = self.get()) o->set_active(false);
    });
}
