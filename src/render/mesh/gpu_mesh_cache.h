#pragma once
// GPU copies of the meshes the scene draws, one per mesh id. A mesh is uploaded the first time a
// renderer shows it and dropped once no one holds the mesh any more; the primitives stay.
//
// Each entry's vertex array reads its vertices from its own buffer and its per-instance data from
// the instance buffer the mesh feature streams each frame.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene3d/mesh.h"
#include "render/gl/gl_functions.h"

namespace zg {

struct GpuMesh {
    GLuint vertex_array = 0;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
    GLsizei index_count = 0;
};

class GpuMeshCache {
public:
    // Attribute locations 0-2 are the vertex (position, normal, colour); from kFirstInstanceAttribute
    // on, kInstanceAttributes vec4s per instance.
    static constexpr GLuint kFirstInstanceAttribute = 3;
    static constexpr GLuint kInstanceAttributes = 5;

    GpuMeshCache(const GlFunctions& gl, GLuint instance_buffer) : gl_(gl), instance_buffer_(instance_buffer) {}
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Slot of the mesh's GPU copy, uploading it on first sight. Slots are small and stable while the
    // mesh lives, so they double as a batching key.
    uint32_t slot(const std::shared_ptr<const Mesh>& mesh);
    const GpuMesh& at(uint32_t slot) const { return entries_[slot].gpu; }
    // Binds the slot's vertex array with its instance data starting at `byte_offset` of the
    // instance buffer.
    void bind(uint32_t slot, size_t byte_offset, size_t stride) const;
    // Frees the copies of meshes nobody holds; cheap enough to call every frame.
    void collect_garbage();
    size_t size() const { return by_id_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        uint64_t id = 0;
        GpuMesh gpu;
    };
    void release(Entry& e);

    const GlFunctions& gl_;
    GLuint instance_buffer_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> free_slots_;
    std::unordered_map<uint64_t, uint32_t> by_id_;
    size_t sweep_cursor_ = 0;
};

}  // namespace zg
