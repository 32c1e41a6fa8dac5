/*
 * Keeps a vertex array with its vertex and index buffers for each mesh, found by mesh id and then
 * reached by slot number. slot finds or uploads a mesh, bind prepares it for one instanced draw,
 * and collect_garbage takes back the slots of meshes that have expired. A nonzero vertex_array
 * marks an entry as in use.
 */
#include "render/mesh/gpu_mesh_cache.h"

#include <cstddef>

namespace zg {

static_assert(sizeof(MeshVertex) == 28, "the vertex layout below reads MeshVertex as it is in memory");

GpuMeshCache::~GpuMeshCache() {
    for (auto& e : entries_) release(e);
}

void GpuMeshCache::release(Entry& e) {
    // Freed slots stay in entries_, so the destructor meets them too and they are passed over
    // here.
    if (!e.gpu.vertex_array) return;
    gl_.DeleteVertexArrays(1, &e.gpu.vertex_array);
    gl_.DeleteBuffers(1, &e.gpu.vertex_buffer);
    gl_.DeleteBuffers(1, &e.gpu.index_buffer);
    e.gpu = {};
}

uint32_t GpuMeshCache::slot(const std::shared_ptr<const Mesh>& mesh) {
    if (auto it = by_id_.find(mesh->id()); it != by_id_.end()) return it->second;

    uint32_t s;
    if (!free_slots_.empty()) {
        s = free_slots_.back();
        free_slots_.pop_back();
    } else {
        s = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[s];
    // Held weakly, so the cache doesn't keep the mesh alive and the sweep can see when it expires.
    e.mesh = mesh;
    e.id = mesh->id();
    by_id_.emplace(e.id, s);

    GpuMesh& g = e.gpu;
    gl_.GenVertexArrays(1, &g.vertex_array);
    gl_.GenBuffers(1, &g.vertex_buffer);
    gl_.GenBuffers(1, &g.index_buffer);
    gl_.BindVertexArray(g.vertex_array);
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.vertex_buffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(MeshVertex)),
                   mesh->vertices().data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    // Locations 3 to 7 advance once per instance instead of once per vertex. Their pointers are
    // set in bind.
    for (GLuint a = 0; a < kInstanceAttributes; ++a) {
        gl_.EnableVertexAttribArray(kFirstInstanceAttribute + a);
        gl_.VertexAttribDivisor(kFirstInstanceAttribute + a, 1);
    }
    // Must come before the vertex array is unbound, as the array records this binding.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.index_buffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint16_t)),
                   mesh->indices().data(), GL_STATIC_DRAW);
    g.index_count = static_cast<GLsizei>(mesh->indices().size());
    gl_.BindVertexArray(0);
    return s;
}

// Call before each batch's draw, as the offsets stay in the vertex array. With byte_offset 160,
// the third vec4 is read from byte 192.
void GpuMeshCache::bind(uint32_t slot, size_t byte_offset, size_t stride) const {
    gl_.BindVertexArray(entries_[slot].gpu.vertex_array);
    // ES 3.0 has no base instance, so each batch points the instance attributes at its own range.
    gl_.BindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    for (GLuint a = 0; a < kInstanceAttributes; ++a)
        gl_.VertexAttribPointer(kFirstInstanceAttribute + a, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                                reinterpret_cast<const void*>(byte_offset + a * sizeof(float) * 4));
}

void GpuMeshCache::collect_garbage() {
    if (entries_.empty()) return;
    // A few entries a frame: a dropped mesh is freed within a second or so, at no cost per frame.
    for (int n = 0; n < 4; ++n) {
        // Goes round the slots: 240 entries take 60 calls. With fewer than four, some are checked
        // twice, which changes nothing.
        sweep_cursor_ = (sweep_cursor_ + 1) % entries_.size();
        Entry& e = entries_[sweep_cursor_];
        if (!e.gpu.vertex_array || !e.mesh.expired()) continue;
        // The id must go along with the buffers, or slot would return a freed entry for it.
        by_id_.erase(e.id);
        release(e);
        free_slots_.push_back(static_cast<uint32_t>(sweep_cursor_));
    }
}

}  // namespace zg
