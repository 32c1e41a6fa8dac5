#pragma once
// Draws every enabled MeshRenderer the main camera sees: opaque ones batched by mesh, transparent
// ones far to near, and the outline band of those under an enabled Outline. One instanced draw
// call per run of a mesh, so hundreds of objects cost a handful of calls.
//
// Built-in round shapes that look small on the screen are drawn at a coarser detail level: the
// software rasteriser's cost follows the triangle count, and a 20-pixel sphere looks the same with
// a quarter of the triangles.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene3d/primitive_mesh.h"
#include "render/gl/shader_program.h"
#include "render/mesh/gpu_mesh_cache.h"
#include "render/mesh/outlined_set.h"
#include "render/render_feature.h"
#include "render/render_stats.h"
#include "render/seen_set.h"

namespace zg {

class MeshRenderer;
class Outline;

class MeshFeature final : public RenderFeature {
public:
    MeshFeature(const GlFunctions& gl, RenderStats& stats);
    ~MeshFeature() override;
    bool init(std::string& error);

    void collect(const FrameContext& frame, uint16_t feature_id, DrawList& list) override;
    void draw(const FrameContext& frame, RenderPass pass, std::span<const DrawItem> items) override;

    const GpuMeshCache& meshes() const { return *meshes_; }

    // Screen radius in pixels from which each finer detail level is used (level 0 from the first).
    static constexpr float kDetailRadius[kPrimitiveDetailLevels - 1] = {40.0f, 16.0f, 7.0f};

private:
    // Exactly what the shaders read per instance.
    struct Instance {
        Vec4 rows[3];
        Vec4 color;
        Vec4 params;
    };
    struct Record {
        Instance instance;
        uint32_t mesh_slot;
    };
    uint32_t mesh_slot(const MeshRenderer& r, float screen_radius);
    uint32_t add_record(const Mat4& world, const Color& color, float vertex_colors, float outline_width, uint32_t slot);
    void upload(std::span<const DrawItem> items);
    void draw_batches(std::span<const DrawItem> items);
    void set_lit_uniforms(const FrameContext& frame);

    const GlFunctions& gl_;
    RenderStats& stats_;
    GLuint instance_buffer_ = 0;
    size_t instance_capacity_ = 0;  // instances the buffer holds
    size_t upload_cursor_ = 0;      // instances written this frame
    bool buffer_fresh_ = false;     // orphaned for this frame already
    std::unique_ptr<GpuMeshCache> meshes_;
    uint32_t primitive_slots_[kPrimitiveShapeCount][kPrimitiveDetailLevels] = {};
    ShaderProgram lit_;
    ShaderProgram outline_;
    struct {
        GLint view_projection, camera_position, camera_forward, to_light, light_color, ambient, fog, fog_color;
    } lit_u_{};
    struct {
        GLint view_projection, pixel_to_ndc, expand;
    } outline_u_{};

    // Per-frame storage, kept between frames so steady frames allocate nothing.
    std::vector<Record> records_;
    SeenSet drawn_;  // opaque meshes drawn this frame
    std::vector<Instance> staging_;
    OutlinedSet<MeshRenderer> outlined_;
};

}  // namespace zg
