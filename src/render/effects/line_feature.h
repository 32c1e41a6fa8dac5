#pragma once
// Draws every enabled LineRenderer the main camera sees as a strip facing the camera (see
// line_strip.h) with its pattern (line_pattern.h), in the transparent pass: each line is one item
// sorted far to near, and each run of lines one draw call. Aiming lines and beams change every
// frame, so the strips are built on the CPU each frame into one streamed buffer.
#include <string>
#include <vector>

#include "render/effects/line_strip.h"
#include "render/gl/shader_program.h"
#include "render/render_feature.h"
#include "render/render_stats.h"

namespace zg {

class LineRenderer;

class LineFeature final : public RenderFeature {
public:
    LineFeature(const GlFunctions& gl, RenderStats& stats);
    ~LineFeature() override;
    bool init(std::string& error);

    void collect(const FrameContext& frame, uint16_t feature_id, DrawList& list) override;
    void draw(const FrameContext& frame, RenderPass pass, std::span<const DrawItem> items) override;

private:
    struct Strip {
        uint32_t first, count;  // in vertices_
    };
    LinePattern pattern_of(const LineRenderer& line);

    const GlFunctions& gl_;
    RenderStats& stats_;
    ShaderProgram program_;
    struct {
        GLint view_projection, camera_position, camera_forward, fog, fog_color;
    } u_{};
    GLuint vertex_array_ = 0, vertex_buffer_ = 0;
    size_t capacity_ = 0;       // vertices the buffer holds
    size_t upload_cursor_ = 0;  // vertices written this frame
    bool buffer_fresh_ = false;

    // Per-frame storage, kept between frames so steady frames allocate nothing.
    std::vector<Vec3> scratch_points_;
    std::vector<Strip> strips_;
    std::vector<LineVertex> vertices_;
    std::vector<LineVertex> staging_;
    std::vector<std::string> unknown_textures_;  // reported once each
};

}  // namespace zg
