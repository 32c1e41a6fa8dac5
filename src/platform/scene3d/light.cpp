/*
 * Keeps the engine's list of enabled lights as lights switch on and off, so the main light is the
 * one enabled longest, not the brightest.
 */
#include "platform/scene3d/light.h"

#include "platform/game_object.h"
#include "platform/scene3d/enabled_list.h"

namespace zg {

Light* Light::main(const Engine& engine) {
    const auto& lights = EnabledList<Light>::of(engine);
    return lights.empty() ? nullptr : lights.front();
}

Vec3 Light::direction() const { return transform().forward(); }

void Light::on_enable() { EnabledList<Light>::add(engine(), this); }
void Light::on_disable() { EnabledList<Light>::remove(engine(), this); }

}  // namespace zg
