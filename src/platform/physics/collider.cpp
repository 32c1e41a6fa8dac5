/*
 * Ties a collider to the physics world and derives its world shape from its Transform. Enabling
 * registers it and disabling removes it. Setters only mark the shape dirty; readers go through the
 * world's sync while registered, and otherwise build the shape afresh on each call.
 */
#include "platform/physics/collider.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace zg {

GameObject& Collision::game_object() const { return collider->game_object(); }

Collider::~Collider() {
    // Normally gone already (on_disable runs before destruction); this covers a collider torn
    // down without its hooks.
    if (in_world()) engine().physics().remove_collider(*this);
}

void Collider::on_enable() { engine().physics().add_collider(*this); }
void Collider::on_disable() { engine().physics().remove_collider(*this); }

void Collider::shape_changed() {
    shape_dirty_ = true;
    if (in_world()) engine().physics().shapes_dirty_ = true;
}

void Collider::set_trigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shape_changed();
}

void Collider::set_center(const Vec3& center) {
    center_ = center;
    shape_changed();
}

int Collider::layer() const { return game_object().layer(); }

Rigidbody* Collider::attached_rigidbody() const {
    if (!in_world()) return PhysicsWorld::find_body(game_object());
    engine().physics().sync(const_cast<Collider&>(*this));
    return body_;
}

const WorldShape& Collider::world_shape() const {
    if (in_world())
        engine().physics().sync(const_cast<Collider&>(*this));
    else
        build_world_shape(shape_);
    return shape_;
}

bool Collider::raycast(const Vec3& origin, const Vec3& direction, float max_distance, RaycastHit& hit) const {
    float len = glm::length(direction);
    // Written as a negation so that a NaN length is rejected along with a zero one. On any false
    // return, hit is left untouched.
    if (!(len > 1e-12f)) return false;
    // Normalising makes max_distance a world length: direction (0, 0, 2) with a limit of 5 reaches
    // 5 units, not 10.
    Vec3 dir = direction / len;
    float distance;
    Vec3 normal;
    if (!shape_raycast(world_shape(), origin, dir, max_distance, distance, normal)) return false;
    hit.point = origin + dir * distance;
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attached_rigidbody();
    return true;
}

void Collider::build_world_shape(WorldShape& out) const {
    const Mat4& m = game_object().transform().local_to_world();
    out.type = type_;
    out.center = Vec3(m * Vec4(center_, 1.0f));
    Vec3 scale;
    for (int i = 0; i < 3; ++i) {
        Vec3 column(m[i]);
        scale[i] = glm::length(column);
        Vec3 fallback(0);
        fallback[i] = 1;
        // An axis scaled to zero has no direction to normalise, so the matching world axis stands
        // in and avoids a division by zero.
        out.axes[i] = scale[i] > 1e-12f ? column / scale[i] : fallback;
    }
    out.half_extents = Vec3(0);
    out.half_segment = Vec3(0);
    out.radius = 0;
    // Runs last because a shape may read the axes set above, as the capsule does, and writes only
    // its own dimensions, leaving the others zero.
    fill_shape(scale, out);
}

}  // namespace zg
