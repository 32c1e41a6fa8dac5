/*
 * Casts a ray from the main camera through the pointer on each update where the pointer goes down,
 * and raises onClick if it hits this object.
 */
#include "framework/ButtonCollider.h"

#include "framework/Utils.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/scene3d/camera.h"

void ButtonCollider::update() {
    zg::Input& input = engine().input();
    if (!input.pointer_down()) return;
    zg::Camera* camera = zg::Camera::main(engine());
    if (!camera) return;
    const zg::Ray ray = camera->screen_point_to_ray(input.pointer_position());
    auto hit = engine().physics().raycast(ray.origin, ray.direction);
    // Compares object addresses, so a hit on another object is ignored.
    if (hit && hit->collider && &hit->collider->game_object() == &game_object()) OnPress();
}

void ButtonCollider::OnPress() {
    if (Utils::IsPointerOverUIElement(engine())) return;
    onClick.invoke();
}
