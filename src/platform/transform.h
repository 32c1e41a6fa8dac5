#pragma once
// Position, rotation and scale of a scene object, local to its parent; world values are
// derived and cached until something above changes.
#include <cstdint>

#include "platform/math.h"

namespace zg {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return owner_; }
    Transform* parent() const;

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const { return math::euler_angles(local_rotation_); }
    void set_local_position(const Vec3& p);
    void set_local_rotation(const Quat& q);
    void set_local_scale(const Vec3& s);
    void set_local_euler_angles(const Vec3& degrees) { set_local_rotation(math::euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    Vec3 euler_angles() const { return math::euler_angles(rotation()); }
    void set_position(const Vec3& p);
    void set_rotation(const Quat& q);
    void set_euler_angles(const Vec3& degrees) { set_rotation(math::euler(degrees)); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    // Turns the object so that its forward points at `target` (world position).
    void look_at(const Vec3& target, const Vec3& world_up = {0, 1, 0});
    void translate(const Vec3& world_delta) { set_position(position() + world_delta); }
    // Rotates by Euler angles in degrees about the object's own axes.
    void rotate(const Vec3& degrees) { set_local_rotation(local_rotation_ * math::euler(degrees)); }

    Vec3 transform_point(const Vec3& local) const;
    Vec3 inverse_transform_point(const Vec3& world) const;
    Vec3 transform_direction(const Vec3& local) const { return rotation() * local; }
    const Mat4& local_to_world() const;
    const Mat4& world_to_local() const;

    // Grows each time this transform's world pose changes; systems that mirror poses (physics,
    // renderer) compare it to skip unchanged objects.
    uint32_t world_version() const;

private:
    friend class GameObject;
    void mark_dirty();
    void refresh() const;

    GameObject& owner_;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Mat4 world_{1.0f};
    mutable Mat4 inverse_{1.0f};         // of world_, made on demand
    mutable bool inverse_stale_ = true;  // world_ changed since inverse_ was made
    mutable Quat world_rotation_{1, 0, 0, 0};
    mutable uint32_t version_ = 1;
};

}  // namespace zg
