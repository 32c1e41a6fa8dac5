#pragma once
#include <algorithm>

#include "platform/physics/collider.h"

namespace zg {

// A sphere; a non-uniform scale takes its largest axis, as a sphere cannot stretch.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : Collider(ShapeType::Sphere), radius_(radius) {}
    float radius() const { return radius_; }
    void set_radius(float radius) {
        radius_ = radius;
        shape_changed();
    }

private:
    void fill_shape(const Vec3& scale, WorldShape& out) const override {
        out.radius = radius_ * std::max(scale.x, std::max(scale.y, scale.z));
    }
    float radius_;
};

}  // namespace zg
