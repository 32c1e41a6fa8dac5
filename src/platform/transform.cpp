/*
 * Works out world poses lazily from the local pose and the chain of parents. A setter stores the
 * local value and marks the object and its descendants dirty; the first world getter afterwards
 * rebuilds the matrix and rotation, refreshing its ancestors on the way. A clean object therefore
 * has clean ancestors, which lets the marking stop at one that is already dirty. World setters
 * convert into the parent's space and go through the local setters.
 */
#include "platform/transform.h"

#include "platform/game_object.h"

namespace zg {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::mark_dirty() {
    if (dirty_) return;  // already dirty means every child is dirty too
    dirty_ = true;
    ++version_;
    for (size_t i = 0; i < owner_.child_count(); ++i) owner_.child(i)->transform().mark_dirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    // Scale applies first, then rotation, then translation: unrotated, with scale 2 and position
    // (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
    Mat4 local = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
                 glm::scale(Mat4(1.0f), local_scale_);
    if (Transform* p = parent()) {
        world_ = p->local_to_world() * local;
        world_rotation_ = p->rotation() * local_rotation_;
    } else {
        world_ = local;
        world_rotation_ = local_rotation_;
    }
    dirty_ = false;
    inverse_stale_ = true;
}

const Mat4& Transform::world_to_local() const {
    refresh();
    if (inverse_stale_) {
        // Children placed in world space ask their parent for this: once per move, not per child.
        inverse_ = glm::inverse(world_);
        inverse_stale_ = false;
    }
    return inverse_;
}

uint32_t Transform::world_version() const {
    // Clears the dirty flag first, or the next move of a parent would stop at it in mark_dirty and
    // leave the version unchanged.
    refresh();
    return version_;
}

void Transform::set_local_position(const Vec3& p) {
    local_position_ = p;
    dirty_ = false;  // force the walk so children learn of it
    mark_dirty();
}

void Transform::set_local_rotation(const Quat& q) {
    local_rotation_ = glm::normalize(q);
    dirty_ = false;
    mark_dirty();
}

void Transform::set_local_scale(const Vec3& s) {
    local_scale_ = s;
    dirty_ = false;
    mark_dirty();
}

const Mat4& Transform::local_to_world() const {
    refresh();
    return world_;
}

Vec3 Transform::position() const {
    refresh();
    return Vec3(world_[3]);
}

Quat Transform::rotation() const {
    refresh();
    return world_rotation_;
}

// Multiplies the scales axis by axis and ignores the rotations between them, so it is only
// approximate below a rotated parent with uneven scale.
Vec3 Transform::lossy_scale() const {
    Vec3 s = local_scale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->local_scale();
    return s;
}

void Transform::set_position(const Vec3& p) {
    if (Transform* par = parent())
        set_local_position(par->inverse_transform_point(p));
    else
        set_local_position(p);
}

void Transform::set_rotation(const Quat& q) {
    if (Transform* par = parent())
        set_local_rotation(glm::inverse(par->rotation()) * q);
    else
        set_local_rotation(q);
}

void Transform::look_at(const Vec3& target, const Vec3& world_up) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    set_rotation(math::look_rotation(dir, world_up));
}

Vec3 Transform::transform_point(const Vec3& local) const { return Vec3(local_to_world() * Vec4(local, 1.0f)); }

Vec3 Transform::inverse_transform_point(const Vec3& world) const { return Vec3(world_to_local() * Vec4(world, 1.0f)); }

}  // namespace zg
