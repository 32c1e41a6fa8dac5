/*
 * Converts between screen pixels and canvas units, and tells screen-level canvases from nested
 * ones. Sizes are worked out from the engine's current screen on each call, so a resize needs no
 * update here. Enabling a canvas puts it on the event system's list and disabling takes it off.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/ui/event_system.h"

namespace zg {

float Canvas::scale_factor_for(Vec2 screen, Vec2 reference, float match) {
    // Written as a negated test so that a NaN size also gives 1.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    const float lw = std::log2(screen.x / reference.x);
    const float lh = std::log2(screen.y / reference.y);
    // With a 2160x1920 screen, a 1080x1920 reference and match 0.5, lw is 1 and lh is 0, giving
    // 2^0.5, about 1.41.
    return std::exp2(math::lerp(lw, lh, math::clamp01(match)));
}

float Canvas::scale_factor() const {
    const Engine& e = engine();
    return scale_factor_for(Vec2(static_cast<float>(e.screen_width()), static_cast<float>(e.screen_height())),
                            reference_resolution_, match_);
}

Vec2 Canvas::size() const {
    const Engine& e = engine();
    return Vec2(static_cast<float>(e.screen_width()), static_cast<float>(e.screen_height())) / scale_factor();
}

UiRect Canvas::canvas_to_screen(const UiRect& r) const {
    const float s = scale_factor();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

bool Canvas::is_root() const {
    for (const GameObject* o = game_object().parent(); o; o = o->parent())
        if (o->get_component<Canvas>()) return false;
    return true;
}

void Canvas::awake() {
    engine().ui().object_cache().invalidate(game_object());
    if (game_object().layer() == layers::Default) game_object().set_layer(layers::UI);
}
void Canvas::on_enable() { engine().ui().add_canvas(this); }
void Canvas::on_disable() { engine().ui().remove_canvas(this); }

Canvas* root_canvas_of(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->get_component<Canvas>()) found = c;
    return found;
}

}  // namespace zg
