/*
 * Reads each reference at the moment of the call and acts only if its object is live. A missing
 * object is passed over silently, with no log to point at an unset reference.
 */
#include "framework/ref_helpers.h"

#include <utility>

#include "platform/anim/particle_effect.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"

void set_active(const zg::Ref<zg::GameObject>& object, bool on) {
    if (zg::GameObject* o = object.get()) o->set_active(on);
}

bool shown(const zg::Ref<zg::GameObject>& object) { return object && object->active_in_hierarchy(); }

void set_text(const zg::Ref<zg::Text>& label, std::string text) {
    if (zg::Text* t = label.get()) t->set_text(std::move(text));
}

void play(const zg::Ref<zg::ParticleEffect>& effect) {
    if (zg::ParticleEffect* e = effect.get()) e->play();
}
