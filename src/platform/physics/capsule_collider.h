#pragma once
#include "platform/physics/collider.h"

namespace zg {

// A capsule along one local axis (0 = x, 1 = y, 2 = z): `height` is its full length, caps included,
// never less than its diameter. The radius scales with the larger of the other two axes.
class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1)
        : Collider(ShapeType::Capsule), radius_(radius), height_(height), direction_(clamp_axis(direction)) {}
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void set_radius(float radius) {
        radius_ = radius;
        shape_changed();
    }
    void set_height(float height) {
        height_ = height;
        shape_changed();
    }
    void set_direction(int axis) {
        direction_ = clamp_axis(axis);
        shape_changed();
    }

private:
    static int clamp_axis(int a) { return a < 0 ? 0 : a > 2 ? 2 : a; }
    void fill_shape(const Vec3& scale, WorldShape& out) const override;
    float radius_;
    float height_;
    int direction_;
};

}  // namespace zg
