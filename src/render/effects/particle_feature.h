#pragma once
// Draws every playing ParticleEffect the main camera sees as a burst of camera-facing spots
// (see particle_burst.h for how the particles move), in the transparent pass: each effect is one
// item sorted far to near, and each run of effects one instanced draw call. The particles are
// recomputed from the effect's clock every frame, so nothing is simulated or kept.
#include <string>
#include <vector>

#include "render/effects/particle_burst.h"
#include "render/gl/shader_program.h"
#include "render/render_feature.h"
#include "render/render_stats.h"

namespace zg {

class ParticleFeature final : public RenderFeature {
public:
    ParticleFeature(const GlFunctions& gl, RenderStats& stats);
    ~ParticleFeature() override;
    bool init(std::string& error);

    void collect(const FrameContext& frame, uint16_t feature_id, DrawList& list) override;
    void draw(const FrameContext& frame, RenderPass pass, std::span<const DrawItem> items) override;

private:
    struct Effect {
        uint32_t first, count;  // in particles_
    };

    const GlFunctions& gl_;
    RenderStats& stats_;
    ShaderProgram program_;
    struct {
        GLint view_projection, right, up, camera_position, camera_forward, fog, fog_color;
    } u_{};
    GLuint vertex_array_ = 0, corner_buffer_ = 0, index_buffer_ = 0, instance_buffer_ = 0;
    size_t capacity_ = 0;       // particles the instance buffer holds
    size_t upload_cursor_ = 0;  // particles written this frame
    bool buffer_fresh_ = false;

    // Per-frame storage, kept between frames so steady frames allocate nothing.
    std::vector<Effect> effects_;
    std::vector<ParticleInstance> particles_;
    std::vector<ParticleInstance> staging_;
};

}  // namespace zg
