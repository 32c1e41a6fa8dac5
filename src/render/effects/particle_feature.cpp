/*
 * Works in two steps per frame. collect culls and merges the playing effects and round spots,
 * expands them into particles_ and spots_, and adds draw items whose index leads back into those
 * lists. draw turns one run of items into quads in staging_ and appends them to a vertex buffer
 * shared by the whole frame. init must have succeeded first, and collect must run before the
 * frame's draws, since it resets the upload cursor and reads the camera axes they use.
 */
#include "render/effects/particle_feature.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/enabled_list.h"
#include "platform/scene3d/round_spot.h"
#include "render/effects/particle_shaders.h"

namespace zg {

namespace {
// Four floats of position and core, two of corner place and four of colour: 10 floats of 4 bytes.
// init checks it against Vertex.
constexpr size_t kStride = 40;
// How much paler than its colour the middle of a spot is.
constexpr float kParticleCore = 0.35f;
// The shader mixes this share of white into the centre: a channel of 0.5 becomes 0.8 there, before
// fog.
constexpr float kShotCore = 0.6f;
}  // namespace

ParticleFeature::ParticleFeature(const GlFunctions& gl, RenderStats& stats) : gl_(gl), stats_(stats), program_(gl) {}

// Needs the GL context still current. Names still 0 are skipped, so an object whose init failed or
// never ran can be destroyed too.
ParticleFeature::~ParticleFeature() {
    if (vertex_array_) gl_.DeleteVertexArrays(1, &vertex_array_);
    const GLuint buffers[] = {index_buffer_, vertex_buffer_};
    for (GLuint b : buffers)
        if (b) gl_.DeleteBuffers(1, &b);
}

bool ParticleFeature::init(std::string& error) {
    static_assert(sizeof(Vertex) == kStride);
    // Built before any buffer exists, so a shader error leaves nothing else to free.
    if (!program_.build("particles", particle_shaders::kVertex, particle_shaders::kFragment, error)) return false;
    u_ = {program_.uniform("u_view_projection"), program_.uniform("u_camera_position"),
          program_.uniform("u_camera_forward"), program_.uniform("u_fog"), program_.uniform("u_fog_color")};
    std::vector<uint16_t> indices;
    indices.reserve(kQuadsPerDraw * 6);
    for (size_t q = 0; q < kQuadsPerDraw; ++q) {
        // Quad q uses vertices 4q to 4q+3, so quad 1 gives 4, 5, 6, 4, 6, 7. The last quad, 16383,
        // ends at vertex 65535, the largest 16-bit index, so kQuadsPerDraw can't grow with this
        // index type.
        const auto b = static_cast<uint16_t>(q * 4);
        for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(b + i));
    }
    gl_.GenVertexArrays(1, &vertex_array_);
    gl_.GenBuffers(1, &index_buffer_);
    gl_.GenBuffers(1, &vertex_buffer_);
    gl_.BindVertexArray(vertex_array_);
    // The vertex array remembers this binding, so it has to be made while vertex_array_ is bound;
    // draw then gets the indices by binding the array alone.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                   GL_STATIC_DRAW);
    // Only enabled here: the pointers depend on where a run lands in the buffer, so draw sets
    // them.
    for (GLuint a = 0; a <= 2; ++a) gl_.EnableVertexAttribArray(a);
    gl_.BindVertexArray(0);
    return true;
}

void ParticleFeature::collect(const FrameContext& frame, uint16_t id, DrawList& list) {
    // Emptied before the camera check, so a frame without a camera keeps nothing of the last one.
    effects_.clear();
    particles_.clear();
    spots_.clear();
    placed_.clear();
    upload_cursor_ = 0;
    buffer_fresh_ = false;
    if (!frame.camera) return;
    right_ = frame.camera->transform().right();
    up_ = frame.camera->transform().up();

    collect_spots(frame);
    // Under every effect: shadows lie on the ground.
    if (!spots_.empty()) list.add(RenderPass::Transparent, id, 0, kSpotsItem);

    const Vec3 gravity = frame.engine->physics().gravity();
    for (const ParticleEffect* e : EnabledList<ParticleEffect>::of(*frame.engine)) {
        if (!e->is_playing(false) || !(frame.culling_mask & layers::bit(e->game_object().layer()))) continue;
        BurstInput in{e->look,
                      e->looping(),
                      e->time_since_play(),
                      particle_seed(e->handle_slot(), e->handle_generation()),
                      e->transform().position(),
                      gravity};
        // The whole burst is tested as one sphere, before the cost of computing its particles.
        if (!frame.sphere_visible(in.origin, burst_reach(in.look, gravity))) {
            ++stats_.culled;
            continue;
        }
        // Bursts of one look played on one spot in the same frame (a squad standing together,
        // firing together) make one burst: hundreds on one place only cost, and show as one.
        ItemHash h;
        for (int i = 0; i < 3; ++i) h.add_place(in.origin[i]);
        // Whole sixtieths of a second: 0.510 s and 0.515 s both round to 31 and can merge. The
        // seed is left out of the hash, as it comes from each object's own handle and would keep
        // bursts apart.
        h.add(static_cast<uint32_t>(std::lround(in.time * 60.0f)));
        h.add(in.look.color);
        h.add(static_cast<uint32_t>(in.look.count));
        h.add(in.look.speed);
        h.add(in.look.lifetime);
        h.add(in.look.size);
        h.add(in.look.gravity);
        // Gives 2 or 3, where a spot's hash ends in 0 or 1: both kinds share placed_, and this
        // keeps their inputs different.
        h.add(static_cast<uint32_t>(in.looping) | 2u);
        if (!placed_.first(h.value)) {
            ++stats_.merged;
            continue;
        }
        // Taken before emit_burst appends, so the effect owns the range from first to first + n.
        // When n is 0 nothing was appended and no item is needed.
        const uint32_t first = static_cast<uint32_t>(particles_.size());
        const int n = emit_burst(in, particles_);
        if (n == 0) continue;
        // Depth along the view direction, the same measure the shader uses for fog. It sorts whole
        // bursts by their origin; particles inside one keep the order they were emitted in.
        const float distance = glm::dot(in.origin - frame.camera_position, frame.camera_forward);
        // Never before the round spots' item.
        list.add(RenderPass::Transparent, id, std::max<uint64_t>(DrawList::far_first(distance), 1),
                 static_cast<uint32_t>(effects_.size()));
        // Pushed after the item was added, so the size used as the item's index is this entry's
        // place.
        effects_.push_back({first, static_cast<uint32_t>(n)});
    }
}

void ParticleFeature::collect_spots(const FrameContext& frame) {
    for (const RoundSpot* s : RoundSpot::all(*frame.engine)) {
        const Color& c = s->color();
        // Written as !(x > 0) rather than x <= 0, so a NaN alpha or diameter is dropped as well.
        if (!s->visible() || !(c.a > 0) || !(s->diameter() > 0) || !(frame.culling_mask & layers::bit(s->layer())))
            continue;
        const Mat4& m = s->transform().local_to_world();
        // The lengths of the first three columns are the scales of the axes. The largest is used
        // so the spot stays round: diameter 0.5 under a scale of (1, 2, 1) gives size 1.
        const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        const Spot spot{Vec3(m[3]), s->diameter() * scale, {c.r, c.g, c.b, c.a}, s->facing() == SpotFacing::Ground};
        if (!frame.sphere_visible(spot.centre, 0.5f * spot.size)) {
            ++stats_.culled;
            continue;
        }
        ItemHash h;
        for (int i = 0; i < 3; ++i) h.add_place(spot.centre[i]);
        h.add_place(spot.size);
        h.add(c);
        h.add(static_cast<uint32_t>(spot.ground));
        if (!placed_.first(h.value)) {
            ++stats_.merged;
            continue;
        }
        spots_.push_back(spot);
    }
    // Shadows first, then the shots over them.
    std::partition(spots_.begin(), spots_.end(), [](const Spot& s) { return s.ground; });
}

// u and v reach from the centre to the middle of an edge, so their length is the spot's radius. k
// places the corner and is also passed to the shader, which discards where its length reaches 1
// and so cuts a circle out of the square. The corner order must match the index pattern made in
// init.
void ParticleFeature::add_quad(const Vec3& centre, const Vec3& u, const Vec3& v, float core, const Vec4& color) {
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vec2& k : corners) staging_.push_back({Vec4(centre + u * k.x + v * k.y, core), k, color});
}

void ParticleFeature::draw(const FrameContext& frame, RenderPass, std::span<const DrawItem> items) {
    if (items.empty()) return;
    staging_.clear();
    for (const DrawItem& item : items) {
        // The spots' item stands for the whole of spots_; other items name one entry of effects_.
        if (item.index == kSpotsItem) {
            for (const Spot& s : spots_) {
                const float r = 0.5f * s.size;
                if (s.ground)
                    add_quad(s.centre, Vec3(r, 0, 0), Vec3(0, 0, r), 0.0f, s.color);
                else
                    add_quad(s.centre, right_ * r, up_ * r, kShotCore, s.color);
            }
            continue;
        }
        const Effect& e = effects_[item.index];
        for (uint32_t i = e.first; i < e.first + e.count; ++i) {
            const ParticleInstance& p = particles_[i];
            const float r = 0.5f * p.centre_size.w;
            add_quad(Vec3(p.centre_size), right_ * r, up_ * r, kParticleCore, p.color);
        }
    }
    if (staging_.empty()) return;
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    if (!buffer_fresh_) {
        // Room for the whole frame, in a fresh store so draws still in flight keep the old one.
        const size_t frame_vertices = 4 * (particles_.size() + spots_.size());
        // The first draw of a frame reserves space for all of them: 300 particles and 20 spots
        // need 1280 vertices, 51200 bytes. This counts on each item being drawn once a frame;
        // repeats could run past the end and make the upload fail. The capacity never shrinks.
        capacity_ = std::max(capacity_, std::max<size_t>(frame_vertices, 1024));
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * kStride), nullptr, GL_STREAM_DRAW);
        buffer_fresh_ = true;
    }
    // Writes only behind what earlier draws of this frame uploaded, so their vertices stay
    // untouched.
    gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(upload_cursor_ * kStride),
                      static_cast<GLsizeiptr>(staging_.size() * kStride), staging_.data());

    const FrameContext& f = frame;
    gl_.UseProgram(program_.id());
    gl_.UniformMatrix4fv(u_.view_projection, 1, GL_FALSE, &f.view_projection[0][0]);
    gl_.Uniform3f(u_.camera_position, f.camera_position.x, f.camera_position.y, f.camera_position.z);
    gl_.Uniform3f(u_.camera_forward, f.camera_forward.x, f.camera_forward.y, f.camera_forward.z);
    if (f.fog.enabled) {
        // The shader computes visibility as depth * x + y. Fog from 10 to 50 gives x = -0.025 and
        // y = 1.25: 1 at depth 10, 0 at depth 50. The floor avoids dividing by zero when start and
        // end meet.
        const float span = std::max(f.fog.end - f.fog.start, 1e-4f);
        gl_.Uniform2f(u_.fog, -1.0f / span, f.fog.end / span);
    } else {
        // Visibility is 1 at every depth, so the fog colour has no effect.
        gl_.Uniform2f(u_.fog, 0.0f, 1.0f);
    }
    gl_.Uniform3f(u_.fog_color, f.fog.color.r, f.fog.color.g, f.fog.color.b);
    // Spots face the camera whichever way the view mirrors them; shadows are seen from above.
    gl_.Disable(GL_CULL_FACE);

    gl_.BindVertexArray(vertex_array_);
    const size_t quads = staging_.size() / 4;
    // 20000 quads take two calls, of 16384 and 3616. The indices start from 0 in each call, so the
    // attribute pointers are moved to the call's first vertex instead.
    for (size_t done = 0; done < quads; done += kQuadsPerDraw) {
        const size_t n = std::min(kQuadsPerDraw, quads - done);
        const size_t base = (upload_cursor_ + 4 * done) * kStride;
        const auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        // Each pointer also records the buffer bound to GL_ARRAY_BUFFER, which must still be
        // vertex_buffer_ here.
        gl_.VertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, world_core)));
        gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, spot)));
        gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, color)));
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++stats_.draw_calls;
        stats_.instances += static_cast<uint32_t>(n);
        stats_.triangles += 2 * static_cast<uint32_t>(n);
    }
    // Moved on only after the draws, since their base offset is counted from the run's start.
    upload_cursor_ += staging_.size();
}

}  // namespace zg
