/*
 * Finds or makes the settings component of a scene and keeps its fog distances in order. find()
 * sees enabled components only, while of() also searches by object name before it creates
 * anything.
 */
#include "platform/scene3d/render_settings.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene3d/enabled_list.h"

namespace zg {

RenderSettings* RenderSettings::find(const Engine& engine) {
    const auto& all = EnabledList<RenderSettings>::of(engine);
    return all.empty() ? nullptr : all.front();
}

RenderSettings& RenderSettings::of(Engine& engine) {
    if (RenderSettings* s = find(engine)) return *s;
    // Inside a build scope the component made a moment ago is not enabled yet.
    if (GameObject* o = engine.find("RenderSettings"))
        if (auto* s = o->get_component<RenderSettings>()) return *s;
    // Also reached when an object of that name exists but lacks the component.
    return *engine.create("RenderSettings")->add_component<RenderSettings>();
}

void RenderSettings::set_fog(const Fog& fog) {
    fog_ = fog;
    set_fog_distances(fog.start, fog.end);
}

void RenderSettings::set_fog_distances(float start, float end) {
    fog_.start = start;
    // An end before the start is raised to it: 50 and 20 become 50 and 50.
    fog_.end = std::max(start, end);
}

void RenderSettings::on_enable() { EnabledList<RenderSettings>::add(engine(), this); }
void RenderSettings::on_disable() { EnabledList<RenderSettings>::remove(engine(), this); }

}  // namespace zg
