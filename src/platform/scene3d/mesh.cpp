/*
 * Fixes a mesh's identity and bounding sphere at construction, and helps builders wind triangles
 * by their normals before the indices are handed over. An empty mesh keeps a zero radius.
 */
#include "platform/scene3d/mesh.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace zg {

namespace {
std::atomic<uint64_t> next_mesh_id{1};
}  // namespace

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint16_t> indices)
    : id_(next_mesh_id.fetch_add(1)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
    assert(indices_.size() % 3 == 0);
    assert(std::all_of(indices_.begin(), indices_.end(), [&](uint16_t i) { return i < vertices_.size(); }));
    if (vertices_.empty()) return;
    // The box's centre with the farthest vertex: not the tightest sphere, but a safe one.
    Vec3 lo = vertices_[0].position, hi = lo;
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_center_ = (lo + hi) * 0.5f;
    for (const auto& v : vertices_) bounds_radius_ = std::max(bounds_radius_, glm::length(v.position - bounds_center_));
}

void append_facing_triangle(const std::vector<MeshVertex>& vertices, std::vector<uint16_t>& indices, uint16_t a,
                            uint16_t b, uint16_t c, float min_area) {
    const Vec3& pa = vertices[a].position;
    const Vec3 face = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
    // Compared squared: a right angle with legs of 0.1 has a cross product of length 0.01, so
    // 0.0001 is tested against min_area.
    if (glm::dot(face, face) < min_area) return;
    const Vec3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    // Only the sign matters, so the normal sum stays unnormalised; swapping two corners reverses
    // the winding.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

}  // namespace zg
