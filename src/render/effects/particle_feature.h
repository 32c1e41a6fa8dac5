#pragma once
// Draws every playing ParticleEffect the main camera sees as a burst of camera-facing spots
// (see particle_burst.h for how the particles move), and every RoundSpot (shots, shadows), in the
// transparent pass: each effect is one item sorted far to near, the round spots one item drawn
// before them all (shadows lie on the ground, under everything else that blends). The particles
// are recomputed from the effect's clock every frame, so nothing is simulated or kept.
//
// Each run of items is one draw call of quads whose corners are placed here rather than one
// instance per spot: the software rasteriser pays about a microsecond for every instance it
// draws, which for a squad's worth of muzzle flashes and shots cost more than their pixels.
#include <string>
#include <vector>

#include "render/effects/particle_burst.h"
#include "render/gl/shader_program.h"
#include "render/render_feature.h"
#include "render/render_stats.h"
#include "render/seen_set.h"

namespace zg {

class ParticleFeature final : public RenderFeature {
public:
    ParticleFeature(const GlFunctions& gl, RenderStats& stats);
    ~ParticleFeature() override;
    bool init(std::string& error);

    void collect(const FrameContext& frame, uint16_t feature_id, DrawList& list) override;
    void draw(const FrameContext& frame, RenderPass pass, std::span<const DrawItem> items) override;

    // Quads one draw call holds (16-bit indices); a longer run takes more calls.
    static constexpr size_t kQuadsPerDraw = 16384;

private:
    struct Effect {
        uint32_t first, count;  // in particles_
    };
    struct Spot {
        Vec3 centre;
        float size;
        Vec4 color;
        bool ground;
    };
    struct Vertex {
        Vec4 world_core;
        Vec2 spot;
        Vec4 color;
    };
    static constexpr uint32_t kSpotsItem = ~0u;

    void collect_spots(const FrameContext& frame);
    void add_quad(const Vec3& centre, const Vec3& u, const Vec3& v, float core, const Vec4& color);

    const GlFunctions& gl_;
    RenderStats& stats_;
    ShaderProgram program_;
    struct {
        GLint view_projection, camera_position, camera_forward, fog, fog_color;
    } u_{};
    GLuint vertex_array_ = 0, index_buffer_ = 0, vertex_buffer_ = 0;
    size_t capacity_ = 0;       // vertices the buffer holds
    size_t upload_cursor_ = 0;  // vertices written this frame
    bool buffer_fresh_ = false;
    Vec3 right_{1, 0, 0}, up_{0, 1, 0};

    // Per-frame storage, kept between frames so steady frames allocate nothing.
    std::vector<Effect> effects_;
    std::vector<ParticleInstance> particles_;
    std::vector<Spot> spots_;
    SeenSet placed_;  // spots kept this frame
    std::vector<Vertex> staging_;
};

}  // namespace zg
