/*
 * Lays the hint's dots and ring between two canvas points and loops the hand along them with one
 * tween owned by this component. AimAt projects two world positions and passes them to SetPath,
 * which stores the ends; enabling starts the slide from those ends and disabling kills it.
 */
#include "battle/LessonHand.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene3d/camera.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

void LessonHand::SetPath(zg::Vec2 a, zg::Vec2 b) {
    from = a;
    to = b;
    for (size_t i = 0; i < trail.size(); ++i)
        if (zg::RectTransform* dot = trail[i].get()) {
            // Half steps keep the dots off both ends: four dots stand at 0.125, 0.375, 0.625 and
            // 0.875 of the way.
            const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(trail.size());
            dot->set_anchored_position(a + (b - a) * t);
        }
    if (zg::RectTransform* ring = target.get()) ring->set_anchored_position(b);
    if (sliding_) {
        // The running tween was made with the old end point, and without the kill two tweens would
        // move the hand at once.
        engine().tweens().kill(this);
        start_slide();
    }
}

void LessonHand::AimAt(const zg::Vec3& from_world, const zg::Vec3& to_world) {
    const zg::Camera* cam = zg::Camera::main(engine());
    const zg::Canvas* canvas = game_object().get_component_in_parent<zg::Canvas>();
    if (!cam || !canvas) return;
    const float scale = canvas->scale_factor();
    const float height = canvas->size().y;
    const auto point = [&](const zg::Vec3& world) {
        const zg::Vec3 s = cam->world_to_screen_point(world);
        // Flips y as well as scaling: with a scale of 2 and a canvas 800 high, screen point (300,
        // 400) becomes (150, 600).
        return zg::Vec2(s.x / scale, height - s.y / scale);
    };
    SetPath(point(from_world), point(to_world));
}

void LessonHand::on_enable() {
    sliding_ = true;
    start_slide();
}

void LessonHand::start_slide() {
    zg::RectTransform* rect = hand.get();
    if (!rect) return;
    rect->set_anchored_position(from);
    const zg::Ref<zg::RectTransform> r(rect);
    engine()
        .tweens()
        .value<zg::Vec2>(
            this, [r] { return r ? r->anchored_position() : zg::Vec2(0.0f); },
            [r](const zg::Vec2& p) {
                if (r) r->set_anchored_position(p);
            },
            to, seconds)
        .set_ease(zg::Ease::InOutQuad)
        .set_delay(0.2f)
        .set_loops(-1, zg::LoopType::Restart);
}

void LessonHand::on_disable() {
    sliding_ = false;
    engine().tweens().kill(this);
}
