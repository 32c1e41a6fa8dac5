#pragma once
#include "platform/physics/collider.h"

namespace zg {

// An oriented box; `size` is its full extent along the object's local axes before scaling.
class BoxCollider final : public Collider {
public:
    explicit BoxCollider(const Vec3& size = {1, 1, 1}) : Collider(ShapeType::Box), size_(size) {}
    const Vec3& size() const { return size_; }
    void set_size(const Vec3& size) {
        size_ = size;
        shape_changed();
    }

private:
    void fill_shape(const Vec3& scale, WorldShape& out) const override { out.half_extents = size_ * scale * 0.5f; }
    Vec3 size_;
};

}  // namespace zg
