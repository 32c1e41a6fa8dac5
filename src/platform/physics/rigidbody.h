#pragma once
// A body moved by the physics step: velocity, gravity, frozen axes. It moves the colliders on its
// object and on its children. A kinematic body is moved only by game code (move_position or its
// Transform) and is never pushed; a dynamic one integrates its velocity and is pushed out of the
// solid colliders it runs into. Rotation is not driven by contacts: only angular_velocity turns it.
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

namespace zg {

class PhysicsWorld;

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    enum Constraint : uint32_t {
        None = 0,
        FreezePositionX = 1u << 0,
        FreezePositionY = 1u << 1,
        FreezePositionZ = 1u << 2,
        FreezeRotationX = 1u << 3,
        FreezeRotationY = 1u << 4,
        FreezeRotationZ = 1u << 5,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
    enum class ForceMode {
        Force,          // newtons, over the next step
        Acceleration,   // metres per second squared, over the next step, whatever the mass
        Impulse,        // newton seconds, at once
        VelocityChange  // metres per second, at once, whatever the mass
    };

    // World velocity in metres per second. For a kinematic body, what it moved over the last step.
    const Vec3& velocity() const { return velocity_; }
    void set_velocity(const Vec3& v) { velocity_ = v; }
    // Radians per second about the world axes.
    const Vec3& angular_velocity() const { return angular_velocity_; }
    void set_angular_velocity(const Vec3& w) { angular_velocity_ = w; }
    float mass() const { return mass_; }
    void set_mass(float mass) { mass_ = mass > 1e-6f ? mass : 1e-6f; }
    // Fraction of velocity lost per second (0: none).
    float drag() const { return drag_; }
    void set_drag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag) { angular_drag_ = drag < 0 ? 0 : drag; }
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on) { use_gravity_ = on; }
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic);
    // Bits of Constraint: frozen world position and rotation axes.
    uint32_t constraints() const { return constraints_; }
    void set_constraints(uint32_t constraints) { constraints_ = constraints & FreezeAll; }
    void freeze(uint32_t constraints) { set_constraints(constraints_ | constraints); }

    // Moves the body to a world pose at the next physics step (the way to drive a kinematic body;
    // its velocity then reads the motion, for the contacts it makes).
    void move_position(const Vec3& position);
    void move_rotation(const Quat& rotation);
    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);

    Vec3 position() const;
    Quat rotation() const;
    bool in_world() const { return index_ >= 0; }

private:
    friend class PhysicsWorld;

    void on_enable() final;
    void on_disable() final;
    bool frozen(uint32_t bit) const { return (constraints_ & bit) != 0; }
    Vec3 free_position_axes(const Vec3& v) const;

    Vec3 velocity_{0};
    Vec3 angular_velocity_{0};
    Vec3 acceleration_{0};   // from forces, applied over the next step
    Vec3 velocity_kick_{0};  // from impulses, applied at the next step
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    uint32_t constraints_ = None;
    bool has_target_position_ = false;
    bool has_target_rotation_ = false;
    Vec3 target_position_{0};
    Quat target_rotation_{1, 0, 0, 0};

    // Kept by the physics world while the body is in it.
    int32_t index_ = -1;
    Vec3 push_{0};           // push-out gathered during the current step
    Vec3 last_position_{0};  // where the step left it, to measure a kinematic body's motion
};

}  // namespace zg
