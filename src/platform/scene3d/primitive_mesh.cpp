/*
 * Builds the vertex and index data of the built-in shapes and keeps the meshes in one static
 * table. The make_ functions add vertices to a MeshBuilder, which hands out consecutive indices,
 * and connect them as faces, ring strips and caps; build() then moves the lists into a shared
 * mesh. Places where two surfaces meet at a hard edge get separate vertices, one for each normal.
 * primitive_mesh() fills the table on its first call and afterwards only looks up by shape and
 * detail level.
 */
#include "platform/scene3d/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zg {

namespace {

// Per detail level: segments around the Y axis, and rings from pole to pole (even, so a capsule
// splits at a ring).
constexpr int kSegmentsAt[kPrimitiveDetailLevels] = {16, 12, 8, 6};
constexpr int kRingsAt[kPrimitiveDetailLevels] = {10, 8, 6, 4};

class MeshBuilder {
public:
    // The normal may have any length but zero, which cannot be normalized. The returned index is
    // 16 bits wide, so one mesh can address 65536 vertices; the finest capsule uses 12 rings of
    // 17, or 204.
    uint16_t vertex(const Vec3& p, const Vec3& n) {
        vertices_.push_back({p, glm::normalize(n), {}});
        return static_cast<uint16_t>(vertices_.size() - 1);
    }
    void triangle(uint16_t a, uint16_t b, uint16_t c) { append_facing_triangle(vertices_, indices_, a, b, c, 1e-12f); }
    void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A flat face: centre, two half-edge vectors.
    void face(const Vec3& centre, const Vec3& u, const Vec3& v) {
        // The order of u and v picks the side that the face looks to: swapping them negates the
        // normal.
        const Vec3 n = glm::cross(u, v);
        quad(vertex(centre - u - v, n), vertex(centre + u - v, n), vertex(centre + u + v, n),
             vertex(centre - u + v, n));
    }
    // Moves both lists out, so a builder makes one mesh.
    std::shared_ptr<const Mesh> build() {
        return std::make_shared<const Mesh>(std::move(vertices_), std::move(indices_));
    }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint16_t> indices_;
};

Vec3 around(int segment, int segments, float radius, float y) {
    // Segment == segments is a full turn and lands on segment 0 again, which closes a ring. With 8
    // segments, segment 2 is a quarter turn and lies on +Z.
    const float a = 2.0f * math::Pi * float(segment) / float(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// Joins two rings of segments + 1 vertices each (the seam is doubled).
void join_rings(MeshBuilder& b, int segments, uint16_t first, uint16_t second) {
    // Both rings must be stored as consecutive indices. The last step, s = 5 of 6 segments, reads
    // first + 6, the doubled seam vertex.
    for (int s = 0; s < segments; ++s)
        b.quad(uint16_t(first + s), uint16_t(first + s + 1), uint16_t(second + s + 1), uint16_t(second + s));
}

// A disc of radius 0.5 at height y facing up or down.
void cap(MeshBuilder& b, int segments, float y, float facing) {
    const Vec3 n{0, facing, 0};
    const uint16_t centre = b.vertex({0, y, 0}, n);
    const uint16_t rim = b.vertex(around(0, segments, 0.5f, y), n);
    for (int s = 1; s <= segments; ++s) {
        // Added before the triangle that uses it: this vertex gets index rim + s, as nothing else
        // is added in between.
        b.vertex(around(s, segments, 0.5f, y), n);
        b.triangle(centre, uint16_t(rim + s - 1), uint16_t(rim + s));
    }
}

std::shared_ptr<const Mesh> make_box() {
    MeshBuilder b;
    const std::array<Vec3, 3> axes{math::right(), math::up(), math::forward()};
    for (int i = 0; i < 3; ++i) {
        // Walks the axes in a cycle: for i = 2, u and v come from axes 0 and 1. The opposite face
        // below swaps u and v so that its normal turns round along with its centre.
        const Vec3 n = axes[i], u = axes[(i + 1) % 3] * 0.5f, v = axes[(i + 2) % 3] * 0.5f;
        b.face(n * 0.5f, u, v);
        b.face(-n * 0.5f, v, u);
    }
    return b.build();
}

// Latitude rings from the top pole down; `stretch` splits a sphere at its equator into two
// hemispheres that far apart, which makes a capsule.
std::shared_ptr<const Mesh> make_round(float stretch, int detail) {
    const int segments = kSegmentsAt[detail], rings = kRingsAt[detail];
    MeshBuilder b;
    uint16_t previous = 0;
    for (int r = 0; r <= rings; ++r) {
        // The equator is emitted twice when stretched: once for each hemisphere.
        for (int twice = 0; twice < ((stretch > 0 && r == rings / 2) ? 2 : 1); ++twice) {
            // The angle runs from 0 at the top pole to Pi at the bottom one. Halfway, at r = rings
            // / 2, the ring has its full radius of 0.5 and y is 0.
            const float t = math::Pi * float(r) / float(rings);
            const float ring_radius = 0.5f * std::sin(t), y = 0.5f * std::cos(t);
            // A stretch of 1 lifts the upper half by 0.5 and lowers the other by 0.5, so the poles
            // come to y = 1 and y = -1.
            const float shift = (r < rings / 2 || (r == rings / 2 && twice == 0)) ? stretch * 0.5f : -stretch * 0.5f;
            uint16_t first = 0;
            for (int s = 0; s <= segments; ++s) {
                const Vec3 on_sphere = around(s, segments, ring_radius, y);
                // The normal comes from the unshifted point, because each hemisphere curves around
                // its own centre. At the poles it is set outright, so that it doesn't hang on a
                // radius that is zero but for rounding.
                const uint16_t v = b.vertex(on_sphere + Vec3(0, shift, 0), r == 0       ? math::up()
                                                                           : r == rings ? -math::up()
                                                                                        : on_sphere);
                if (s == 0) first = v;
            }
            // The first ring has nothing above it to join. The second copy of a doubled equator
            // joins the first, and that strip is the straight wall of the capsule.
            if (r > 0 || twice > 0) join_rings(b, segments, previous, first);
            previous = first;
        }
    }
    return b.build();
}

std::shared_ptr<const Mesh> make_cylinder(int detail) {
    const int n = kSegmentsAt[detail];
    MeshBuilder b;
    // The wall has its own vertices with level normals; the caps add theirs at the same places
    // with vertical ones, which keeps the rim sharp.
    const uint16_t top = b.vertex(around(0, n, 0.5f, 1.0f), around(0, n, 1, 0));
    for (int s = 1; s <= n; ++s) b.vertex(around(s, n, 0.5f, 1.0f), around(s, n, 1, 0));
    const uint16_t bottom = b.vertex(around(0, n, 0.5f, -1.0f), around(0, n, 1, 0));
    for (int s = 1; s <= n; ++s) b.vertex(around(s, n, 0.5f, -1.0f), around(s, n, 1, 0));
    join_rings(b, n, top, bottom);
    cap(b, n, 1.0f, 1.0f);
    cap(b, n, -1.0f, -1.0f);
    return b.build();
}

std::shared_ptr<const Mesh> make_cone(int detail) {
    const int n = kSegmentsAt[detail];
    MeshBuilder b;
    // The slope's normal leans up by radius / height.
    auto slope = [n](float a_segment) {
        const float a = 2.0f * math::Pi * a_segment / float(n);
        return Vec3(std::cos(a), 0.5f, std::sin(a));
    };
    for (int s = 0; s < n; ++s) {
        // The tip gets one vertex per segment, with the normal of the segment's middle, since no
        // single normal fits the whole slope there.
        const uint16_t apex = b.vertex({0, 0.5f, 0}, slope(float(s) + 0.5f));
        const uint16_t r0 = b.vertex(around(s, n, 0.5f, -0.5f), slope(float(s)));
        const uint16_t r1 = b.vertex(around(s + 1, n, 0.5f, -0.5f), slope(float(s + 1)));
        b.triangle(apex, r0, r1);
    }
    cap(b, n, -0.5f, -1.0f);
    return b.build();
}

std::shared_ptr<const Mesh> make_plane() {
    MeshBuilder b;
    // u x v is (0, 25, 0), hence the face looks up; the corners lie at -5 and +5.
    b.face({0, 0, 0}, {0, 0, 5}, {5, 0, 0});
    return b.build();
}

std::shared_ptr<const Mesh> make_quad() {
    MeshBuilder b;
    // u x v is (0, 0, -0.25), hence the face looks along -Z.
    b.face({0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0});
    return b.build();
}

}  // namespace

const char* primitive_name(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return "Box";
        case PrimitiveShape::Sphere: return "Sphere";
        case PrimitiveShape::Cylinder: return "Cylinder";
        case PrimitiveShape::Capsule: return "Capsule";
        case PrimitiveShape::Cone: return "Cone";
        case PrimitiveShape::Plane: return "Plane";
        case PrimitiveShape::Quad: return "Quad";
    }
    // Reached only by a value that is not one of the enumerators.
    return "?";
}

const std::shared_ptr<const Mesh>& primitive_mesh(PrimitiveShape shape, int detail) {
    using Levels = std::array<std::shared_ptr<const Mesh>, kPrimitiveDetailLevels>;
    // Indexed by the enum's values, so kPrimitiveShapeCount must grow with the enum. The first
    // call builds every shape at every level, whatever it asked for.
    static const std::array<Levels, kPrimitiveShapeCount> meshes = [] {
        std::array<Levels, kPrimitiveShapeCount> m;
        const auto box = make_box(), plane = make_plane(), quad = make_quad();
        for (int d = 0; d < kPrimitiveDetailLevels; ++d) {
            m[size_t(PrimitiveShape::Box)][d] = box;
            m[size_t(PrimitiveShape::Sphere)][d] = make_round(0.0f, d);
            m[size_t(PrimitiveShape::Cylinder)][d] = make_cylinder(d);
            m[size_t(PrimitiveShape::Capsule)][d] = make_round(1.0f, d);
            m[size_t(PrimitiveShape::Cone)][d] = make_cone(d);
            m[size_t(PrimitiveShape::Plane)][d] = plane;
            m[size_t(PrimitiveShape::Quad)][d] = quad;
        }
        return m;
    }();
    // A detail of 9 gives level 3 and -1 gives level 0, but shape is not checked. The returned
    // reference stays good because the table is never changed.
    return meshes[static_cast<size_t>(shape)][static_cast<size_t>(std::clamp(detail, 0, kPrimitiveDetailLevels - 1))];
}

}  // namespace zg
