/*
 * Scales the panel in and out while the popup's own object is switched on or off, and sets both
 * unit panels and both tab lights on each tab change, so nothing stays lit from the tab before.
 */
#include "ui/UnitCatalogPopup.h"

#include "framework/ref_helpers.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"

using namespace zg;

void UnitCatalogPopup::Show(const std::any&) {
    if (GameObject* panel = main.get()) {
        // A scale still running from an earlier Hide would pull against the new one, so it is
        // stopped first.
        engine().tweens().kill(panel);
        panel->transform().set_local_scale(Vec3(kShowFromScale));
        engine().tweens().scale(*panel, 1.0f, kTweenSeconds);
    }
    game_object().set_active(true);
}

void UnitCatalogPopup::Hide() {
    GameObject* panel = main.get();
    if (!panel || !game_object().active_in_hierarchy()) {
        game_object().set_active(false);
        return;
    }
    // The object goes inactive only when the scale ends, so the callback holds a Ref and checks
    // it.
    Ref<GameObject> self(&game_object());
    engine().tweens().scale(*panel, kHideToScale, kTweenSeconds).on_complete([self] {
        if (GameObject* o = self.get()) o->set_active(false);
    });
}

void UnitCatalogPopup::ShowAnimal() {
    set_active(animal, true);
    set_active(human, false);
    set_active(img_active_animal, true);
    set_active(img_active_human, false);
}

void UnitCatalogPopup::ShowHuman() {
    set_active(animal, false);
    set_active(human, true);
    set_active(img_active_animal, false);
    set_active(img_active_human, true);
}

void UnitCatalogPopup::ShowEnemy() {
    set_active(animal, false);
    set_active(human, false);
    set_active(img_active_animal, true);
    set_active(img_active_human, true);
}
