/*
 * Records what game code asks of a body and leaves acting on it to the physics step. Enabling
 * enters the body in the physics world and disabling takes it out. Targets, accelerations and
 * velocity kicks wait in the fields until a step, while the pose itself stays in the Transform.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace zg {

Rigidbody::~Rigidbody() {
    // Normally gone already (on_disable runs before destruction).
    if (in_world()) engine().physics().remove_body(*this);
}

void Rigidbody::on_enable() { engine().physics().add_body(*this); }
void Rigidbody::on_disable() { engine().physics().remove_body(*this); }

void Rigidbody::set_kinematic(bool kinematic) {
    // Setting the same value again must not reset last_position_ or regroup the colliders.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // Its velocity reads its motion from here on.
    last_position_ = transform().position();
    // Its colliders change from pushed to pushing; they regroup in the broadphase.
    if (in_world()) engine().physics().bodies_changed();
}

void Rigidbody::move_position(const Vec3& position) {
    target_position_ = position;
    // The flag marks the target as pending, since a zero position is a valid target too. A later
    // call replaces the earlier one.
    has_target_position_ = true;
}

void Rigidbody::move_rotation(const Quat& rotation) {
    target_rotation_ = rotation;
    has_target_rotation_ = true;
}

// Calls add up until the fields are used. With mass 2, a Force of 10 adds 5 to acceleration_ and
// an Impulse of 10 adds 5 to velocity_kick_; the other two modes ignore the mass.
void Rigidbody::add_force(const Vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: acceleration_ += force / mass_; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: velocity_kick_ += force / mass_; break;
        case ForceMode::VelocityChange: velocity_kick_ += force; break;
    }
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

Vec3 Rigidbody::free_position_axes(const Vec3& v) const {
    return {frozen(FreezePositionX) ? 0.0f : v.x, frozen(FreezePositionY) ? 0.0f : v.y,
            frozen(FreezePositionZ) ? 0.0f : v.z};
}

}  // namespace zg
