/*
 * Turns a capsule's radius, height and axis into a world-space radius and the half segment from
 * its centre to a cap's centre.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

namespace zg {

void CapsuleCollider::fill_shape(const Vec3& scale, WorldShape& out) const {
    const int d = direction_;
    const float r = radius_ * std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
    // Radius 1 with height 1 gives half = 1, so the segment is zero and the capsule becomes a
    // sphere.
    const float half = std::max(height_ * scale[d] * 0.5f, r);
    out.radius = r;
    out.half_segment = out.axes[d] * (half - r);
}

}  // namespace zg
