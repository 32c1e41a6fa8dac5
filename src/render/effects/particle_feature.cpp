#include "render/effects/particle_feature.h"

#include <algorithm>

#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/enabled_list.h"
#include "render/effects/particle_shaders.h"

namespace zg {

namespace {
constexpr size_t kStride = sizeof(ParticleInstance);
}

ParticleFeature::ParticleFeature(const GlFunctions& gl, RenderStats& stats) : gl_(gl), stats_(stats), program_(gl) {}

ParticleFeature::~ParticleFeature() {
    if (vertex_array_) gl_.DeleteVertexArrays(1, &vertex_array_);
    const GLuint buffers[] = {corner_buffer_, index_buffer_, instance_buffer_};
    for (GLuint b : buffers)
        if (b) gl_.DeleteBuffers(1, &b);
}

bool ParticleFeature::init(std::string& error) {
    static_assert(kStride == 32);
    if (!program_.build("particles", particle_shaders::kVertex, particle_shaders::kFragment, error)) return false;
    u_ = {program_.uniform("u_view_projection"), program_.uniform("u_right"),          program_.uniform("u_up"),
          program_.uniform("u_camera_position"), program_.uniform("u_camera_forward"), program_.uniform("u_fog"),
          program_.uniform("u_fog_color")};
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    gl_.GenVertexArrays(1, &vertex_array_);
    gl_.GenBuffers(1, &corner_buffer_);
    gl_.GenBuffers(1, &index_buffer_);
    gl_.GenBuffers(1, &instance_buffer_);
    gl_.BindVertexArray(vertex_array_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, corner_buffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
    for (GLuint a = 1; a <= 2; ++a) {
        gl_.EnableVertexAttribArray(a);
        gl_.VertexAttribDivisor(a, 1);
    }
    gl_.BindVertexArray(0);
    return true;
}

void ParticleFeature::collect(const FrameContext& frame, uint16_t id, DrawList& list) {
    effects_.clear();
    particles_.clear();
    upload_cursor_ = 0;
    buffer_fresh_ = false;
    if (!frame.camera) return;

    const Vec3 gravity = frame.engine->physics().gravity();
    for (const ParticleEffect* e : EnabledList<ParticleEffect>::of(*frame.engine)) {
        if (!e->is_playing(false) || !(frame.culling_mask & layers::bit(e->game_object().layer()))) continue;
        BurstInput in{e->look,
                      e->looping(),
                      e->time_since_play(),
                      particle_seed(e->handle_slot(), e->handle_generation()),
                      e->transform().position(),
                      gravity};
        if (!frame.sphere_visible(in.origin, burst_reach(in.look, gravity))) {
            ++stats_.culled;
            continue;
        }
        const uint32_t first = static_cast<uint32_t>(particles_.size());
        const int n = emit_burst(in, particles_);
        if (n == 0) continue;
        const float distance = glm::dot(in.origin - frame.camera_position, frame.camera_forward);
        list.add(RenderPass::Transparent, id, DrawList::far_first(distance), static_cast<uint32_t>(effects_.size()));
        effects_.push_back({first, static_cast<uint32_t>(n)});
    }
}

void ParticleFeature::draw(const FrameContext& frame, RenderPass, std::span<const DrawItem> items) {
    if (items.empty()) return;
    staging_.clear();
    for (const DrawItem& item : items) {
        const Effect& e = effects_[item.index];
        staging_.insert(staging_.end(), particles_.begin() + e.first, particles_.begin() + e.first + e.count);
    }
    gl_.BindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    if (!buffer_fresh_) {
        // Room for the whole frame, in a fresh store so draws still in flight keep the old one.
        capacity_ = std::max(capacity_, std::max<size_t>(particles_.size(), 256));
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * kStride), nullptr, GL_STREAM_DRAW);
        buffer_fresh_ = true;
    }
    gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(upload_cursor_ * kStride),
                      static_cast<GLsizeiptr>(staging_.size() * kStride), staging_.data());

    const FrameContext& f = frame;
    const Vec3 right = f.camera->transform().right(), up = f.camera->transform().up();
    gl_.UseProgram(program_.id());
    gl_.UniformMatrix4fv(u_.view_projection, 1, GL_FALSE, &f.view_projection[0][0]);
    gl_.Uniform3f(u_.right, right.x, right.y, right.z);
    gl_.Uniform3f(u_.up, up.x, up.y, up.z);
    gl_.Uniform3f(u_.camera_position, f.camera_position.x, f.camera_position.y, f.camera_position.z);
    gl_.Uniform3f(u_.camera_forward, f.camera_forward.x, f.camera_forward.y, f.camera_forward.z);
    if (f.fog.enabled) {
        const float span = std::max(f.fog.end - f.fog.start, 1e-4f);
        gl_.Uniform2f(u_.fog, -1.0f / span, f.fog.end / span);
    } else {
        gl_.Uniform2f(u_.fog, 0.0f, 1.0f);
    }
    gl_.Uniform3f(u_.fog_color, f.fog.color.r, f.fog.color.g, f.fog.color.b);
    // Spots face the camera whichever way the view mirrors them.
    gl_.Disable(GL_CULL_FACE);

    gl_.BindVertexArray(vertex_array_);
    const size_t base = upload_cursor_ * kStride;
    gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(base));
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(base + sizeof(Vec4)));
    const auto count = static_cast<GLsizei>(staging_.size());
    gl_.DrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, count);
    ++stats_.draw_calls;
    stats_.instances += static_cast<uint32_t>(count);
    stats_.triangles += 2 * static_cast<uint32_t>(count);
    upload_cursor_ += staging_.size();
}

}  // namespace zg
