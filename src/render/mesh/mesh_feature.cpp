/*
 * Turns visible mesh renderers into instance records plus sortable draw items, then draws the
 * sorted items with instanced calls. collect starts a frame: it empties records_ and rewinds the
 * buffer cursor, and the items it lists carry indices into records_. Each later draw copies its
 * run's records into the shared instance buffer behind those of earlier runs, so a batch is found
 * by its offset. init must have succeeded first, since it creates the mesh cache and the buffer.
 */
#include "render/mesh/mesh_feature.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/outline.h"
#include "render/mesh/mesh_shaders.h"
#include "render/mesh/scene_lighting.h"

namespace zg {

namespace {
// Five Vec4 of 16 bytes each: three matrix rows, the colour and the params. init checks it against
// Instance at compile time.
constexpr size_t kStride = 80;
// In the opaque and outline passes the mesh alone makes the batches.
uint64_t mesh_order(uint32_t slot) { return slot; }
}  // namespace

MeshFeature::MeshFeature(const GlFunctions& gl, RenderStats& stats) : gl_(gl), stats_(stats), lit_(gl), outline_(gl) {}

MeshFeature::~MeshFeature() {
    // The cache was built with the instance buffer's name, so it goes first; left to member
    // destruction, it would outlive the buffer.
    meshes_.reset();
    if (instance_buffer_) gl_.DeleteBuffers(1, &instance_buffer_);
}

// Stops at the first program that fails to build, leaving meshes_ null, so collect and draw must
// not follow a failure.
bool MeshFeature::init(std::string& error) {
    static_assert(sizeof(Instance) == kStride);
    if (!lit_.build("lit mesh", mesh_shaders::kLitVertex, mesh_shaders::kLitFragment, error)) return false;
    if (!outline_.build("outline", mesh_shaders::kOutlineVertex, mesh_shaders::kOutlineFragment, error)) return false;
    // Filled by position: the order here must match the declaration order of the fields in lit_u_.
    lit_u_ = {lit_.uniform("u_view_projection"),
              lit_.uniform("u_camera_position"),
              lit_.uniform("u_camera_forward"),
              lit_.uniform("u_to_light"),
              lit_.uniform("u_light_color"),
              lit_.uniform("u_ambient"),
              lit_.uniform("u_fog"),
              lit_.uniform("u_fog_color")};
    outline_u_ = {outline_.uniform("u_view_projection"), outline_.uniform("u_pixel_to_ndc"),
                  outline_.uniform("u_expand")};
    // The name must exist before the cache takes it; storage comes later, in upload.
    gl_.GenBuffers(1, &instance_buffer_);
    meshes_ = std::make_unique<GpuMeshCache>(gl_, instance_buffer_);
    // The primitives go up now, so the first frame that shows one does not pay for it.
    for (int s = 0; s < kPrimitiveShapeCount; ++s)
        for (int d = 0; d < kPrimitiveDetailLevels; ++d)
            primitive_slots_[s][d] = meshes_->slot(primitive_mesh(PrimitiveShape(s), d));
    return true;
}

// Picks the detail level for built-in shapes; other meshes have a single slot. A radius of 20
// pixels is below 40 but not below 16, so it gets level 1; a radius of 5 is below 40, 16 and 7 and
// gets level 3.
uint32_t MeshFeature::mesh_slot(const MeshRenderer& r, float screen_radius) {
    if (!r.draws_primitive()) return meshes_->slot(r.mesh());
    int detail = 0;
    while (detail < kPrimitiveDetailLevels - 1 && screen_radius < kDetailRadius[detail]) ++detail;
    return primitive_slots_[size_t(r.shape())][detail];
}

// Returns the index that a draw item carries; it holds until the next collect clears records_.
uint32_t MeshFeature::add_record(const Mat4& m, const Color& color, float vertex_colors, float outline_width,
                                 uint32_t slot) {
    Record rec;
    // Mat4 is indexed column first, so each row is gathered across the columns, with the
    // translation landing in w. The bottom row is left out because the shaders treat the matrix as
    // affine.
    for (int row = 0; row < 3; ++row) rec.instance.rows[row] = {m[0][row], m[1][row], m[2][row], m[3][row]};
    rec.instance.color = {color.r, color.g, color.b, color.a};
    rec.instance.params = {vertex_colors, outline_width, 0, 0};
    rec.mesh_slot = slot;
    records_.push_back(rec);
    return static_cast<uint32_t>(records_.size() - 1);
}

void MeshFeature::collect(const FrameContext& frame, uint16_t id, DrawList& list) {
    records_.clear();
    drawn_.clear();
    upload_cursor_ = 0;
    buffer_fresh_ = false;
    // Runs before this frame's slot lookups, so no collection comes between storing a slot in a
    // record and drawing it.
    meshes_->collect_garbage();
    if (!frame.camera) return;

    outlined_.collect(*frame.engine);

    for (const MeshRenderer* r : MeshRenderer::all(*frame.engine)) {
        const Color& color = r->color();
        if (!r->visible() || color.a <= 0 || !(frame.culling_mask & layers::bit(r->layer()))) continue;
        const Mat4& m = r->transform().local_to_world();
        const Mesh& mesh = *r->mesh();
        const Vec3 centre = Vec3(m * Vec4(mesh.bounds_center(), 1.0f));
        // The largest axis scale keeps the sphere around an unevenly scaled mesh: a radius of 0.5
        // under scales 1, 3 and 2 becomes 1.5.
        const float scale = std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
        const float radius = mesh.bounds_radius() * scale;
        if (!frame.sphere_visible(centre, radius)) {
            ++stats_.culled;
            continue;
        }
        // Depth along the view direction, not straight-line distance. It is negative for a centre
        // behind the camera, where projected_radius clamps it.
        const float distance = glm::dot(centre - frame.camera_position, frame.camera_forward);
        const uint32_t slot = mesh_slot(*r, frame.projected_radius(radius, distance));
        const float vertex_colors = r->use_vertex_colors() ? 1.0f : 0.0f;
        const Outline* outline = outlined_.outline_of(r);
        // Transparent duplicates are kept because blending twice changes the picture, and outlined
        // ones because they need their own outline item.
        if (color.a >= 1.0f && !outline) {
            // An opaque mesh exactly where the same mesh in the same colour already is (a crowd's
            // props, stacked) adds nothing to the picture.
            ItemHash h;
            h.add(slot);
            // Three axes and the position: everything in the matrix that reaches the shader.
            for (int c = 0; c < 4; ++c)
                for (int k = 0; k < 3; ++k) h.add_place(m[c][k]);
            h.add(color);
            h.add(vertex_colors);
            if (!drawn_.first(h.value)) {
                ++stats_.merged;
                continue;
            }
        }
        const uint32_t rec = add_record(m, color, vertex_colors, 0, slot);
        // Transparent items need depth order to blend properly; opaque ones are ordered by slot so
        // that equal meshes lie side by side and batch.
        if (color.a < 1.0f)
            list.add(RenderPass::Transparent, id, DrawList::far_first(distance), rec);
        else
            list.add(RenderPass::Opaque, id, mesh_order(slot), rec);
        if (const Outline* o = outline)
            list.add(RenderPass::Outline, id, mesh_order(slot), add_record(m, o->color(), 0, o->width(), slot));
    }
}

// Appends a run's instances at upload_cursor_. After a run of 30, the next one starts at byte 30 *
// 80 = 2400.
void MeshFeature::upload(std::span<const DrawItem> items) {
    gl_.BindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    if (!buffer_fresh_) {
        // Every instance of the frame fits; a fresh store each frame lets the driver keep the old
        // one for draws still in flight.
        instance_capacity_ = std::max(instance_capacity_, std::max<size_t>(records_.size(), 256));
        // The capacity never shrinks: 300 records reserve 24000 bytes, and a later frame with 10
        // still reserves as much.
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_ * kStride), nullptr, GL_STREAM_DRAW);
        buffer_fresh_ = true;
    }
    staging_.clear();
    // Records lie in collection order; copying them in item order makes each batch contiguous in
    // the buffer.
    for (const DrawItem& item : items) staging_.push_back(records_[item.index].instance);
    gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(upload_cursor_ * kStride),
                      static_cast<GLsizeiptr>(staging_.size() * kStride), staging_.data());
}

// Splits the run where the slot changes: slots 4, 4, 4, 7 give a call with 3 instances and one
// with 1. Expects upload to have written these items at the current cursor.
void MeshFeature::draw_batches(std::span<const DrawItem> items) {
    for (size_t i = 0; i < items.size();) {
        const uint32_t slot = records_[items[i].index].mesh_slot;
        size_t j = i + 1;
        while (j < items.size() && records_[items[j].index].mesh_slot == slot) ++j;
        // GL ES 3.0 has no base instance for this draw call, so the attributes are bound at the
        // batch's first instance instead.
        meshes_->bind(slot, (upload_cursor_ + i) * kStride, kStride);
        gl_.DrawElementsInstanced(GL_TRIANGLES, meshes_->at(slot).index_count, GL_UNSIGNED_SHORT, nullptr,
                                  static_cast<GLsizei>(j - i));
        ++stats_.draw_calls;
        stats_.instances += static_cast<uint32_t>(j - i);
        stats_.triangles += static_cast<uint32_t>(meshes_->at(slot).index_count / 3 * GLsizei(j - i));
        i = j;
    }
}

void MeshFeature::set_lit_uniforms(const FrameContext& f) {
    // Uniform calls write to the program in use, so this must precede them.
    gl_.UseProgram(lit_.id());
    set_scene_lighting(gl_, lit_u_, f);
}

void MeshFeature::draw(const FrameContext& frame, RenderPass pass, std::span<const DrawItem> items) {
    if (items.empty()) return;
    upload(items);
    if (pass == RenderPass::Outline) {
        gl_.UseProgram(outline_.id());
        gl_.UniformMatrix4fv(outline_u_.view_projection, 1, GL_FALSE, &frame.view_projection[0][0]);
        // Clip space is 2 units across, so at a width of 1280 one pixel is 2 / 1280 = 0.0015625.
        gl_.Uniform2f(outline_u_.pixel_to_ndc, 2.0f / float(frame.width), 2.0f / float(frame.height));
        // First every outlined silhouette into the stencil, then the bands outside all of them, so
        // one held unit's band never paints over another outlined one.
        gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Each silhouette fragment writes 1 to the stencil, with colour writes off.
        gl_.StencilFunc(GL_ALWAYS, 1, 0xff);
        gl_.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        gl_.Uniform1f(outline_u_.expand, 0.0f);
        draw_batches(items);
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Passes where the stencil still holds the cleared 0. Keeping the stencil unchanged means
        // the bands do not mask one another.
        gl_.StencilFunc(GL_NOTEQUAL, 1, 0xff);
        gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        gl_.Uniform1f(outline_u_.expand, 1.0f);
        draw_batches(items);
    } else {
        set_lit_uniforms(frame);
        draw_batches(items);
    }
    // Moved on after drawing, because both outline steps read the same uploaded instances.
    upload_cursor_ += items.size();
}

}  // namespace zg
