#pragma once
// Small operations on a Ref that may read empty: each does nothing (or answers false) when the
// object is gone, so game code can touch an optional part of its scene without testing it first.
#include <string>

#include "platform/object.h"

namespace zg {
class GameObject;
class ParticleEffect;
class Text;
}  // namespace zg

// Activates or deactivates the object.
void set_active(const zg::Ref<zg::GameObject>& object, bool on);
// Whether the object is there and active in the hierarchy.
bool shown(const zg::Ref<zg::GameObject>& object);
// Replaces the label's text.
void set_text(const zg::Ref<zg::Text>& label, std::string text);
// Plays the effect (and the effects below it) from the start.
void play(const zg::Ref<zg::ParticleEffect>& effect);
