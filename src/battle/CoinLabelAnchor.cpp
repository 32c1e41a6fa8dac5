#include "battle/CoinLabelAnchor.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene3d/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

void CoinLabelAnchor::awake() {
    rect_ = get_component<zg::RectTransform>();
    canvas_ = zg::root_canvas_of(game_object());
}

void CoinLabelAnchor::late_update() {
    // Only while a label shows.
    bool showing = false;
    for (size_t i = 0; i < game_object().child_count() && !showing; ++i)
        showing = game_object().child(i)->active_self();
    zg::RectTransform* rect = rect_.get();
    zg::GameObject* f = follow.get();
    const zg::Canvas* canvas = canvas_.get();
    if (!showing || !rect || !f || !canvas) return;
    const zg::Camera* cam = zg::Camera::main(engine());
    if (!cam) return;
    const zg::Vec3 world = f->transform().position() + offset;
    const zg::Vec3 at = cam->world_to_screen_point(world);
    const zg::Vec3 above = cam->world_to_screen_point(world + zg::Vec3(0.0f, 1.0f, 0.0f));
    // Behind the camera or about to pass it (a runner gate the camera runs through): not shown,
    // rather than left at its last, screen-filling size.
    if (at.z <= kNearestDepth) {
        transform().set_local_scale(zg::Vec3(0.0f));
        return;
    }
    const float scale = canvas->scale_factor();
    const float units_per_world = glm::length(zg::Vec2(above.x - at.x, above.y - at.y)) / scale;
    rect->set_canvas_pivot_position(zg::Vec2(at.x, at.y) / scale);
    transform().set_local_scale(zg::Vec3(units_per_world, units_per_world, 1.0f));
}
