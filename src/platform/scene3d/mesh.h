#pragma once
// Triangle geometry for the renderer, held on the CPU: the built-in primitives and any mesh the
// game builds in code (a track piece, a prop). A mesh never changes once made; a changed shape is a
// new mesh, so the renderer can keep one GPU copy per mesh id.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/scene3d/rgba8.h"

namespace zg {

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Rgba8 color;  // used when the MeshRenderer asks for vertex colours
};

class Mesh {
public:
    // Triangles as index triples, front faces counter-clockwise when seen from outside by the
    // right-hand rule on the raw coordinates: cross(b - a, c - a) points out.
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint16_t> indices);
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Unique for the life of the process, never reused.
    uint64_t id() const { return id_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    // Bounding sphere in the mesh's own space.
    const Vec3& bounds_center() const { return bounds_center_; }
    float bounds_radius() const { return bounds_radius_; }

private:
    uint64_t id_;
    std::vector<MeshVertex> vertices_;
    std::vector<uint16_t> indices_;
    Vec3 bounds_center_{0};
    float bounds_radius_ = 0;
};

// Appends triangle (a, b, c) of `vertices` to `indices`, wound so that its front faces the way its
// vertices' normals point (the mesh builders' one rule). A triangle whose edge cross product has a
// squared length under `min_area` (a sliver at a pole) is dropped.
void append_facing_triangle(const std::vector<MeshVertex>& vertices, std::vector<uint16_t>& indices, uint16_t a,
                            uint16_t b, uint16_t c, float min_area);

}  // namespace zg
