/*
 * Turns the visible line renderers into camera-facing triangles on the CPU and streams them to GL.
 * collect() must run before the frame's draws: it rebuilds vertices_, records each strip's range
 * in strips_ and queues an item whose index names that record. After sorting, draw() takes a run
 * of items, copies their strips into staging_ and appends them to the shared buffer at
 * upload_cursor_. The first draw after a collect() allocates the store, and later ones in that
 * frame write behind what is already there.
 */
#include "render/effects/line_feature.h"

#include <algorithm>
#include <cstddef>

#include "platform/anim/line_renderer.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/scene3d/enabled_list.h"
#include "render/effects/line_shaders.h"

namespace zg {

namespace {
constexpr size_t kStride = sizeof(LineVertex);
}

LineFeature::LineFeature(const GlFunctions& gl, RenderStats& stats) : gl_(gl), stats_(stats), program_(gl) {}

LineFeature::~LineFeature() {
    // Both names stay 0 until init() has built the program, so after a failed init there is
    // nothing to delete.
    if (vertex_array_) gl_.DeleteVertexArrays(1, &vertex_array_);
    if (vertex_buffer_) gl_.DeleteBuffers(1, &vertex_buffer_);
}

bool LineFeature::init(std::string& error) {
    // Three floats of position, three for along, across and pattern, and four of colour make 40
    // bytes; the attribute pointers in draw() rely on this layout.
    static_assert(kStride == 40);
    if (!program_.build("lines", line_shaders::kVertex, line_shaders::kFragment, error)) return false;
    u_ = {program_.uniform("u_view_projection"), program_.uniform("u_camera_position"),
          program_.uniform("u_camera_forward"), program_.uniform("u_fog"), program_.uniform("u_fog_color")};
    gl_.GenVertexArrays(1, &vertex_array_);
    gl_.GenBuffers(1, &vertex_buffer_);
    return true;
}

LinePattern LineFeature::pattern_of(const LineRenderer& line) {
    LinePattern p;
    // An unknown name leaves p set to Solid, so p is usable on both paths.
    if (line_pattern_for(line.texture(), p)) return p;
    // A content slip, not a fault: drawn plain, and said once.
    if (std::find(unknown_textures_.begin(), unknown_textures_.end(), line.texture()) == unknown_textures_.end()) {
        unknown_textures_.push_back(line.texture());
        log_warning("line '" + line.game_object().name() + "': no line pattern '" + line.texture() + "', drawn solid");
    }
    return p;
}

void LineFeature::collect(const FrameContext& frame, uint16_t id, DrawList& list) {
    strips_.clear();
    vertices_.clear();
    upload_cursor_ = 0;
    buffer_fresh_ = false;
    if (!frame.camera) return;

    const LineView view{frame.camera_position, frame.camera_forward, frame.orthographic};
    for (const LineRenderer* line : EnabledList<LineRenderer>::of(*frame.engine)) {
        if (!line->enabled() || line->position_count() < 2) continue;
        if (!(frame.culling_mask & layers::bit(line->game_object().layer()))) continue;
        scratch_points_.assign(line->positions().begin(), line->positions().end());
        if (!line->use_world_space()) {
            const Mat4& m = line->transform().local_to_world();
            for (Vec3& p : scratch_points_) p = Vec3(m * Vec4(p, 1));
        }
        Vec3 lo = scratch_points_[0], hi = lo;
        for (const Vec3& p : scratch_points_) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const Vec3 centre = 0.5f * (lo + hi);
        // Half the box diagonal reaches every point, and the larger full width more than covers
        // the half width the strip extends sideways. Points (0,0,0) and (4,0,0) with widths 0.2
        // and 0.6 give centre (2,0,0) and radius 2.6.
        const float radius = 0.5f * glm::length(hi - lo) + std::max(line->start_width(), line->end_width());
        if (!frame.sphere_visible(centre, radius)) {
            ++stats_.culled;
            continue;
        }
        LineStyle style;
        style.start_width = line->start_width();
        style.end_width = line->end_width();
        style.start_color = line->start_color();
        style.end_color = line->end_color();
        style.texture_offset = line->texture_offset();
        style.texture_scale = line->texture_scale();
        style.pattern = pattern_of(*line);
        style.loop = line->loop();
        const uint32_t first = static_cast<uint32_t>(vertices_.size());
        const size_t n = build_line_strip(scratch_points_, style, view, vertices_);
        // Coinciding points add no vertices, so they get neither an item nor a record.
        if (n == 0) continue;
        const float distance = glm::dot(centre - frame.camera_position, frame.camera_forward);
        // The index is the size of strips_ before the push below, so the item must be added first.
        list.add(RenderPass::Transparent, id, DrawList::far_first(distance), static_cast<uint32_t>(strips_.size()));
        strips_.push_back({first, static_cast<uint32_t>(n)});
    }
}

void LineFeature::draw(const FrameContext& f, RenderPass, std::span<const DrawItem> items) {
    if (items.empty()) return;
    staging_.clear();
    // vertices_ is in collect order but the items are sorted by depth; copying the strips in item
    // order lets one draw call blend them far to near.
    for (const DrawItem& item : items) {
        const Strip& s = strips_[item.index];
        staging_.insert(staging_.end(), vertices_.begin() + s.first, vertices_.begin() + s.first + s.count);
    }
    gl_.BindVertexArray(vertex_array_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    // Sized for all of vertices_, so the frame's runs fit together as long as each item is drawn
    // once. Replacing the store again in a later run would drop what earlier runs uploaded.
    if (!buffer_fresh_) {
        // Room for the whole frame, in a fresh store so draws still in flight keep the old one.
        capacity_ = std::max(capacity_, std::max<size_t>(vertices_.size(), 1024));
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * kStride), nullptr, GL_STREAM_DRAW);
        buffer_fresh_ = true;
        gl_.EnableVertexAttribArray(0);
        gl_.EnableVertexAttribArray(1);
        gl_.EnableVertexAttribArray(2);
        gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride,
                                reinterpret_cast<const void*>(offsetof(LineVertex, position)));
        gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride,
                                reinterpret_cast<const void*>(offsetof(LineVertex, along)));
        gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride,
                                reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    }
    // Runs are laid end to end: after a run of 12 vertices the next is written at byte 480 and
    // drawn from vertex 12.
    gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(upload_cursor_ * kStride),
                      static_cast<GLsizeiptr>(staging_.size() * kStride), staging_.data());

    gl_.UseProgram(program_.id());
    gl_.UniformMatrix4fv(u_.view_projection, 1, GL_FALSE, &f.view_projection[0][0]);
    gl_.Uniform3f(u_.camera_position, f.camera_position.x, f.camera_position.y, f.camera_position.z);
    gl_.Uniform3f(u_.camera_forward, f.camera_forward.x, f.camera_forward.y, f.camera_forward.z);
    if (f.fog.enabled) {
        // The shader computes depth * x + y, which is (end - depth) / span. With start 10 and end
        // 50 that is -0.025 and 1.25: visibility 1 at depth 10, 0.5 at 30 and 0 at 50. The lower
        // limit avoids dividing by zero when start equals end.
        const float span = std::max(f.fog.end - f.fog.start, 1e-4f);
        gl_.Uniform2f(u_.fog, -1.0f / span, f.fog.end / span);
    } else {
        // Gives visibility 1 at every depth, so the shader needs no separate path without fog.
        gl_.Uniform2f(u_.fog, 0.0f, 1.0f);
    }
    gl_.Uniform3f(u_.fog_color, f.fog.color.r, f.fog.color.g, f.fog.color.b);
    // A strip's winding depends on which way it runs past the camera.
    gl_.Disable(GL_CULL_FACE);
    const auto count = static_cast<GLsizei>(staging_.size());
    gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(upload_cursor_), count);
    ++stats_.draw_calls;
    stats_.instances += static_cast<uint32_t>(items.size());
    stats_.triangles += static_cast<uint32_t>(count / 3);
    upload_cursor_ += staging_.size();
}

}  // namespace zg
