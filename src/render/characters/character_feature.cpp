/*
 * Draws character models as instanced figures whose bones and colours are rows of a float texture.
 * collect() must run before draw(): it culls, picks a detail level and mesh, drops duplicate crowd
 * figures, and lays out the rows so that figures sharing a mesh are consecutive. It queues one
 * item for the opaque pass, one for the outlines and one for each interface figure. The first
 * draw() after it uploads the rows, and the draw calls then come from the lists collect() left
 * behind.
 */
#include "render/characters/character_feature.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/scene3d/character_model.h"
#include "platform/scene3d/outline.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "render/characters/character_meshes.h"
#include "render/characters/character_shaders.h"
#include "render/mesh/mesh_shaders.h"
#include "render/mesh/scene_lighting.h"
#include "render/ui/ui_feature.h"

namespace zg {

namespace {
// After the mesh feature's batches in the opaque and outline passes, so the two never interleave.
constexpr uint64_t kOrder = DrawList::kOrderMask;
// The unit the figures' texture sits on; the UI keeps unit 0.
constexpr GLenum kRowsUnit = GL_TEXTURE1;
// Sampler uniforms take the plain unit number while ActiveTexture takes the enum, so this and
// kRowsUnit must change together.
constexpr GLint kRowsUnitIndex = 1;
// Nine bones of three texels fill 0 to 26, ten colour slots fill 27 to 36, and the outline takes
// 37.
static_assert(kFirstSlotTexel == 27 && kOutlineTexel == 37, "the shaders read these texels by number");
static_assert(sizeof(FigureVertex) == 32);

Color mix(const Color& a, const Color& b, float t) { return t <= 0 ? a : math::lerp(a, b, t); }

void put(float* texel, const Vec4& v) {
    texel[0] = v.x;
    texel[1] = v.y;
    texel[2] = v.z;
    texel[3] = v.w;
}
void put_matrix(float* texels, const Mat4& m) {
    // Texel r holds row r of the column-major matrix, with the translation in its last component.
    // The bottom row is dropped, so only affine matrices can be stored this way.
    for (int r = 0; r < 3; ++r) put(texels + 4 * r, {m[0][r], m[1][r], m[2][r], m[3][r]});
}
void put_color(float* texel, const Color& c, float glow) { put(texel, {c.r, c.g, c.b, glow}); }

// A screen-space figure fills this share of its rectangle's height, standing on the rest.
constexpr float kUiFill = 0.92f;

}  // namespace

CharacterFeature::CharacterFeature(const GlFunctions& gl, RenderStats& stats)
    : gl_(gl), stats_(stats), lit_(gl), outline_(gl) {}

// The feature owns these GL objects, so the context must still be current here. rows_texture_ is 0
// when init() failed before creating it.
CharacterFeature::~CharacterFeature() {
    for (GpuFigure& f : figures_) {
        gl_.DeleteVertexArrays(1, &f.vertex_array);
        gl_.DeleteBuffers(1, &f.vertex_buffer);
        gl_.DeleteBuffers(1, &f.index_buffer);
    }
    if (rows_texture_) gl_.DeleteTextures(1, &rows_texture_);
}

// Steps to a coarser level while the figure is below the next threshold: a half height of 60
// pixels gives level 0, 40 gives level 1 and 20 gives level 2.
int CharacterFeature::detail_for(float screen_half_height) {
    int level = 0;
    while (level < kCharacterDetailLevels - 1 && screen_half_height < kDetailRadius[level]) ++level;
    return level;
}

bool CharacterFeature::init(std::string& error) {
    if (!lit_.build("character", character_shaders::kVertex, mesh_shaders::kLitFragment, error)) return false;
    if (!outline_.build("character outline", character_shaders::kOutlineVertex, mesh_shaders::kOutlineFragment, error))
        return false;
    // The locations are filled in by position, so their order here must match the fields of lit_u_
    // in the header; outline_u_ below works the same way.
    lit_u_ = {lit_.uniform("u_figures"),         lit_.uniform("u_first_row"),      lit_.uniform("u_view_projection"),
              lit_.uniform("u_camera_position"), lit_.uniform("u_camera_forward"), lit_.uniform("u_to_light"),
              lit_.uniform("u_light_color"),     lit_.uniform("u_ambient"),        lit_.uniform("u_fog"),
              lit_.uniform("u_fog_color")};
    outline_u_ = {outline_.uniform("u_figures"), outline_.uniform("u_first_row"), outline_.uniform("u_view_projection"),
                  outline_.uniform("u_pixel_to_ndc"), outline_.uniform("u_expand")};
    GLint max_size = 0;
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    // One figure takes one texture row, so the largest texture height caps the world figures that
    // collect() accepts in a frame.
    max_rows_ = static_cast<uint32_t>(std::max(max_size, 64));
    gl_.GenTextures(1, &rows_texture_);
    // The parts are made now; each kind of figure is merged from them when first seen.
    CharacterMeshes::get();
    return true;
}

// Returns the index in figures_ of the mesh for this kind. figures_, counts_ and next_row_ grow
// together, so that one index serves all three, and it stays valid because entries are not
// removed. The key must be the packed form of k.
uint32_t CharacterFeature::figure_for(uint32_t key, const FigureKey& k) {
    if (auto it = figure_by_key_.find(key); it != figure_by_key_.end()) return it->second;
    // First sight of a kind: merged and uploaded once (a few tens of microseconds).
    const FigureMesh mesh = build_figure_mesh(k);
    GpuFigure g;
    gl_.GenVertexArrays(1, &g.vertex_array);
    gl_.GenBuffers(1, &g.vertex_buffer);
    gl_.GenBuffers(1, &g.index_buffer);
    gl_.BindVertexArray(g.vertex_array);
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.vertex_buffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(FigureVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(FigureVertex);
    // With a buffer bound to GL_ARRAY_BUFFER, the pointer argument is a byte offset into that
    // buffer.
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(FigureVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(FigureVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    // Tint bytes are normalised, so 255 arrives as 1.0. The bone bytes below are not: a 7 arrives
    // as 7.0 and can still serve as an index.
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(FigureVertex, tint)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(FigureVertex, bone)));
    // The element buffer binding is stored in the vertex array, so it has to be made while that
    // array is bound and is not undone before the array is released.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.index_buffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    gl_.BindVertexArray(0);
    g.index_count = static_cast<GLsizei>(mesh.indices.size());
    const uint32_t index = static_cast<uint32_t>(figures_.size());
    figures_.push_back(g);
    figure_by_key_.emplace(key, index);
    counts_.push_back(0);
    next_row_.push_back(0);
    return index;
}

void CharacterFeature::collect(const FrameContext& frame, uint16_t id, DrawList& list) {
    records_.clear();
    groups_.clear();
    outlines_.clear();
    crowd_poses_.clear();
    drawn_.clear();
    uploaded_ = false;
    if (!frame.camera) return;

    outlined_.collect(*frame.engine);

    ui_.clear();
    ui_models_.clear();
    // Decided on the last frame's crowd, which a frame hardly changes.
    const bool big_crowd = crowd_drawn_ >= kBigCrowd;
    crowd_drawn_ = 0;
    for (const CharacterModel* model : CharacterModel::all(*frame.engine)) {
        if (model->screen_space()) {
            // Interface figures skip the layer mask and the frustum test; collect_ui() queues them
            // by their rectangle instead.
            if (model->visible() && model->look.height > 0) collect_ui(frame, *model, id, list);
            continue;
        }
        if (!model->visible() || !(frame.culling_mask & layers::bit(model->layer()))) continue;
        const float height = model->look.height;
        // Written as a negated comparison so that a NaN height is skipped along with zero and
        // negative ones.
        if (!(height > 0)) continue;
        const Mat4& world = model->transform().local_to_world();
        // The longest of the three axes stands for the scale, so an unevenly stretched figure is
        // culled by its largest extent.
        const float scale = std::max(
            {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
        const Vec3 centre = Vec3(world * Vec4(0, 0.5f * height, 0, 1));
        // Raised arms and long weapons reach past the head.
        const CharacterLook look = model->drawn_look();
        // A figure 2 units tall at scale 1 with an item_size of 1 gets a radius of 2 * (0.8 + 0.5)
        // = 2.6 around its middle.
        const float radius = height * scale * (0.8f + 0.5f * look.item_size);
        if (!frame.sphere_visible(centre, radius)) {
            ++stats_.culled;
            continue;
        }
        if (records_.size() == max_rows_) {
            if (!warned_full_)
                log_warning("characters: more figures in view than one frame draws; the rest are skipped");
            // Not reset anywhere, so the warning is logged once in the feature's life rather than
            // on each crowded frame.
            warned_full_ = true;
            break;
        }
        const float distance = glm::dot(centre - frame.camera_position, frame.camera_forward);
        // Detail goes by half the plain height, without the margin for arms and weapons, because
        // the thresholds in kDetailRadius are given in those terms.
        int level = detail_for(frame.projected_radius(0.5f * height * scale, distance));
        const Outline* outline = outlined_.outline_of(model);
        uint32_t pose = kOwnPose;
        // An outlined crowd member is handled as an individual: it keeps its own pose and row and
        // is not merged, so its band has a figure to surround.
        const bool crowd = model->crowd() && !outline;
        // In a big crowd each figure is small on a phone and there are hundreds: a level coarser.
        if (crowd && big_crowd) level = std::min(level + 1, kCharacterDetailLevels - 1);
        const FigureKey key = FigureKey::of(look, level);
        const uint32_t figure = figure_for(key.packed(), key);
        if (crowd) {
            pose = crowd_poses_.pose_of(*model);
            // Duplicates leave before counts_ and records_ are touched, so they take no row. They
            // are not added to crowd_drawn_ either, so kBigCrowd is compared with the figures
            // really drawn.
            if (!first_on_spot(*model, figure, pose, world)) {
                ++stats_.merged;
                continue;
            }
            ++crowd_drawn_;
        }
        // The first figure of a kind opens its group; the first row and the count are filled in
        // below, once the totals are known.
        if (counts_[figure]++ == 0) groups_.push_back({figure, 0, 0});
        records_.push_back({model, outline, figure, pose});
    }
    if (records_.empty() && ui_.empty()) return;

    // Each kind's figures take consecutive rows, so one draw covers them.
    uint32_t row = 0;
    // Kinds with 3, 1 and 2 figures start at rows 0, 3 and 4. next_row_ then serves as the write
    // cursor for the records, and counts_ goes back to zero here because the next collect() counts
    // up from it.
    for (Group& g : groups_) {
        g.first_row = next_row_[g.figure] = row;
        g.count = counts_[g.figure];
        counts_[g.figure] = 0;
        row += g.count;
    }
    rows_.resize((size_t(row) + ui_.size()) * kFigureTexels * 4);
    for (const Record& r : records_) {
        const uint32_t at = next_row_[r.figure]++;
        write_row(at, *r.model, r.outline, r.model->transform().local_to_world(), r.pose);
        if (r.outline) outlines_.push_back({r.figure, at});
    }
    // The interface's figures stand at their own origin, turned towards the viewer.
    for (size_t k = 0; k < ui_.size(); ++k) {
        // Interface rows follow the world's: after 6 world figures, the first interface figure
        // gets row 6.
        ui_[k].row = row + static_cast<uint32_t>(k);
        const float yaw = glm::radians(ui_models_[k]->screen_yaw());
        write_row(ui_[k].row, *ui_models_[k], nullptr, glm::rotate(Mat4(1.0f), yaw, Vec3(0, 1, 0)));
    }
    // One item stands for the whole pass, since draw() walks groups_ or outlines_ itself. Indices
    // 0 and 1 stay below kUiItemBase, so they cannot be taken for interface figures.
    if (!records_.empty()) list.add(RenderPass::Opaque, id, kOrder, 0);
    if (!outlines_.empty()) list.add(RenderPass::Outline, id, kOrder, 1);
}

// Builds a projection that takes the figure straight from its own units to clip space inside its
// rectangle, and queues it for the overlay pass. The row is left at 0, because collect() can
// assign it only after counting the world figures.
bool CharacterFeature::collect_ui(const FrameContext& frame, const CharacterModel& model, uint16_t id, DrawList& list) {
    const RectTransform* rect = model.get_component<RectTransform>();
    const Canvas* canvas = rect ? root_canvas_of(model.game_object()) : nullptr;
    if (!canvas) return false;
    // As the UI feature does: the draw order is cached by the toolkit; nothing of the scene changes.
    const auto& canvases = const_cast<Engine&>(*frame.engine).ui().canvases_in_draw_order();
    const auto at = std::find(canvases.begin(), canvases.end(), canvas);
    if (at == canvases.end()) return false;
    const float sw = float(frame.engine->screen_width()), sh = float(frame.engine->screen_height());
    // Converts canvas units to frame pixels: a frame 1080 wide on a screen 540 wide, with a scale
    // factor of 1, gives 2. A zero screen size falls back to 1 instead of dividing by zero.
    const Vec2 to_pixels = Vec2(sw > 0 ? float(frame.width) / sw : 1.0f, sh > 0 ? float(frame.height) / sh : 1.0f) *
                           canvas->scale_factor();
    const UiRect r = rect->canvas_rect();
    if (!(r.w > 0 && r.h > 0)) return false;
    // Pixels per figure unit: the figure fills most of the rectangle's height, and its reach
    // (arms, held item: about as wide as it is tall) stays inside the rectangle's width.
    const float height = model.look.height;
    // The tighter side decides: a rectangle of 200 x 100 pixels and a figure 2 units tall give
    // 0.92 * 100 / 2 = 46 pixels per unit.
    const float px = kUiFill * std::min(r.h * to_pixels.y, r.w * to_pixels.x) / height;
    const Vec2 ndc_per_pixel{2.0f / float(frame.width), 2.0f / float(frame.height)};
    const float centre_x = (r.x + 0.5f * r.w) * to_pixels.x * ndc_per_pixel.x - 1.0f;
    // Half of the 0.08 that kUiFill leaves over lies below the feet, so they stand 0.96 of the way
    // down the rectangle. Subtracting from 1 turns the canvas's downward y into clip space, where
    // y points up.
    const float feet_y = 1.0f - (r.y + r.h * (1.0f - 0.5f * (1.0f - kUiFill))) * to_pixels.y * ndc_per_pixel.y;
    // Looking at the figure's front (+Z towards the viewer, so the figure's +X is on the
    // screen's left); nearer the viewer is smaller depth.
    Mat4 vp(1.0f);
    vp[0][0] = -px * ndc_per_pixel.x;
    vp[1][1] = px * ndc_per_pixel.y;
    // Depths from -2 to +2 figure heights map to clip z from 1 to -1, and parts within that range
    // are not clipped. With a height of 2, a point at z = 1 lands at -0.25.
    vp[2][2] = -1.0f / (2.0f * height);
    vp[3][0] = centre_x;
    vp[3][1] = feet_y;
    const FigureKey key = FigureKey::of(model.look, 0);
    const uint32_t figure = figure_for(key.packed(), key);
    // Drawn right after the canvas it stands on, over everything of that canvas.
    list.add(RenderPass::Overlay, id, UiFeature::canvas_order(canvas->sort_order(), size_t(at - canvases.begin())),
             kUiItemBase + static_cast<uint32_t>(ui_.size()));
    // The item queued above used the size of ui_ as its index, so this entry must be pushed in the
    // same call. ui_models_ has to stay parallel to ui_, as collect() reads both with one index.
    ui_.push_back({figure, 0, vp});
    ui_models_.push_back(&model);
    return true;
}

void CharacterFeature::draw_ui(const FrameContext& frame, std::span<const DrawItem> items) {
    // Each figure is solid against itself only: the depth buffer is cleared for it.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    // Depth writes must be on before the loop, because glClear() leaves the depth buffer alone
    // while they are masked.
    gl_.DepthMask(GL_TRUE);
    // Works on a copy so that fog is switched off for the interface only.
    FrameContext flat = frame;
    flat.fog.enabled = false;
    set_lit_uniforms(flat);
    for (const DrawItem& item : items) {
        // Drops items that do not refer to an entry of ui_; the first test also keeps the
        // subtraction from wrapping around.
        if (item.index < kUiItemBase || item.index - kUiItemBase >= ui_.size()) continue;
        const UiFigure& f = ui_[item.index - kUiItemBase];
        gl_.Clear(GL_DEPTH_BUFFER_BIT);
        gl_.UniformMatrix4fv(lit_u_.view_projection, 1, GL_FALSE, &f.view_projection[0][0]);
        draw_figure(f.figure, f.row, 1, lit_u_.first_row);
    }
    // Depth testing and writing are left off, so overlay items drawn next are not hidden by a
    // figure's depth.
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_DEPTH_TEST);
}

// Reduces the kind, pose, place, tint, flash and look colours to one hash, and figures with equal
// hashes count as the same. Anything new that changes how a crowd figure looks has to be added
// here, or figures that differ only in it would be merged.
bool CharacterFeature::first_on_spot(const CharacterModel& model, uint32_t figure, uint32_t pose, const Mat4& world) {
    ItemHash h;
    h.add(figure);
    h.add(pose);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) h.add_place(world[c][r]);
    h.add(static_cast<uint32_t>(model.tint()));
    h.add(model.flash());
    h.add(model.flash_color());
    const CharacterLook& l = model.look;
    for (const Color* c : {&l.body, &l.skin, &l.arms, &l.legs, &l.accent, &l.eyes, &l.headgear_color, &l.item_color,
                           &l.cape_color, &l.glow})
        h.add(*c);
    h.add(static_cast<uint32_t>(l.glowing_eyes));
    return drawn_.first(h.value);
}

void CharacterFeature::write_row(uint32_t row, const CharacterModel& model, const Outline* outline, const Mat4& world,
                                 uint32_t shared) {
    CharacterPose pose;
    CharacterRig own;
    const CharacterRig* rig_of = &own;
    // A crowd figure borrows the rig stored in the cache and copies just the two pose values used
    // further down. Other figures have a rig built into the local one, which rig_of already points
    // to.
    if (shared != kOwnPose) {
        const CrowdPoseCache::Pose& p = crowd_poses_[shared];
        rig_of = &p.rig;
        pose.item_shown = p.item_shown;
        pose.glow = p.glow;
    } else {
        pose = model.pose();
        build_character_rig(model.drawn_look(), pose, own);
    }
    const CharacterRig& rig = *rig_of;
    float* t = &rows_[size_t(row) * kFigureTexels * 4];
    // The order has to follow the bone numbering, since kBoneRightHand indexes the same row below.
    const Mat4* bones[kFigureBoneCount] = {&rig.torso,  &rig.head,    &rig.arm[0],  &rig.arm[1], &rig.leg[0],
                                           &rig.leg[1], &rig.hand[0], &rig.hand[1], &rig.cape};
    // Each bone takes 12 floats, already multiplied by the world matrix, so the row carries the
    // figure's place as well as its pose.
    for (int b = 0; b < kFigureBoneCount; ++b) put_matrix(t + 12 * b, world * *bones[b]);
    // A thrown item has left the hand: its bone collapses to a point, so it draws nothing.
    if (pose.item_shown < 0.5f) put_matrix(t + 12 * kBoneRightHand, Mat4(0.0f));

    const CharacterPalette pal = model.palette();
    const float flash = model.flash();
    const Color& to = model.flash_color();
    // Glowing parts brighten towards white as an attack charges them.
    const Color rest{pal.glow.r * 0.8f, pal.glow.g * 0.8f, pal.glow.b * 0.8f, 1};
    // A glow channel of 0.5 rests at 0.4 and is 0.75 when fully charged; a pose.glow of 0.5 gives
    // 0.575.
    const Color charged = math::lerp(pal.glow, Color::white(), 0.5f);
    const Color colors[kFigureSlotCount] = {
        pal.body, pal.skin,     pal.arms, pal.legs, pal.accent,
        pal.eyes, pal.headgear, pal.item, pal.cape, math::lerp(rest, charged, pose.glow)};
    float* slots = t + 4 * kFirstSlotTexel;
    for (int s = 0; s < kFigureSlotCount; ++s) {
        // The fourth component of a slot is a glow flag, not an opacity.
        const bool glows = s == kSlotGlow || (s == kSlotEyes && pal.glowing_eyes);
        put_color(slots + 4 * s, mix(colors[s], to, flash), glows ? 1.0f : 0.0f);
    }
    // rows_ keeps its contents between frames, so a figure without an outline must write zeros or
    // it would show the band of an earlier user of the row.
    if (outline)
        put_color(t + 4 * kOutlineTexel, outline->color(), outline->width());
    else
        put(t + 4 * kOutlineTexel, Vec4(0));
}

void CharacterFeature::upload_rows() {
    uploaded_ = true;
    const auto rows = static_cast<uint32_t>(rows_.size() / (kFigureTexels * 4));
    gl_.ActiveTexture(kRowsUnit);
    gl_.BindTexture(GL_TEXTURE_2D, rows_texture_);
    if (rows > rows_capacity_) {
        // Doubles from at least 64 rows up to max_rows_, so needing 65 rows after 64 allocates
        // 128. Storage is remade only when a frame outgrows it.
        rows_capacity_ = std::min(max_rows_, std::max(rows_capacity_ * 2, std::max(rows, 64u)));
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kFigureTexels, static_cast<GLsizei>(rows_capacity_), 0, GL_RGBA,
                       GL_FLOAT, nullptr);
        // Float textures are read texel by texel; they cannot be filtered in ES 3.0.
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Sends just the rows in use; older data may remain beyond them, but no draw call refers to
    // it.
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kFigureTexels, static_cast<GLsizei>(rows), GL_RGBA, GL_FLOAT,
                      rows_.data());
}

void CharacterFeature::set_lit_uniforms(const FrameContext& f) {
    gl_.UseProgram(lit_.id());
    gl_.Uniform1i(lit_u_.figures, kRowsUnitIndex);
    set_scene_lighting(gl_, lit_u_, f);
}

// The caller must already have the matching program in use and pass that program's own location
// for the first row, because locations differ between the lit and outline programs.
void CharacterFeature::draw_figure(uint32_t figure, uint32_t first_row, uint32_t count, GLint first_row_uniform) {
    const GpuFigure& g = figures_[figure];
    gl_.Uniform1i(first_row_uniform, static_cast<GLint>(first_row));
    gl_.BindVertexArray(g.vertex_array);
    gl_.DrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    ++stats_.draw_calls;
    stats_.instances += count;
    stats_.triangles += static_cast<uint32_t>(g.index_count / 3) * count;
}

void CharacterFeature::draw(const FrameContext& frame, RenderPass pass, std::span<const DrawItem> items) {
    if (items.empty()) return;
    if (!uploaded_) upload_rows();
    gl_.ActiveTexture(kRowsUnit);
    gl_.BindTexture(GL_TEXTURE_2D, rows_texture_);
    if (pass == RenderPass::Outline) {
        gl_.UseProgram(outline_.id());
        gl_.Uniform1i(outline_u_.figures, kRowsUnitIndex);
        gl_.UniformMatrix4fv(outline_u_.view_projection, 1, GL_FALSE, &frame.view_projection[0][0]);
        gl_.Uniform2f(outline_u_.pixel_to_ndc, 2.0f / float(frame.width), 2.0f / float(frame.height));
        // Every outlined figure's silhouette into the stencil first, then the bands outside all of
        // them, so a raised arm's band does not cross the body.
        gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl_.StencilFunc(GL_ALWAYS, 1, 0xff);
        // Only fragments that pass write the stencil value 1; the two GL_KEEP slots leave it alone
        // on a stencil or depth failure.
        gl_.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        gl_.Uniform1f(outline_u_.expand, 0.0f);
        for (const OutlineDraw& o : outlines_) draw_figure(o.figure, o.row, 1, outline_u_.first_row);
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl_.StencilFunc(GL_NOTEQUAL, 1, 0xff);
        // The bands leave the stencil unchanged, so one figure's band does not block another's
        // where they overlap.
        gl_.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        gl_.Uniform1f(outline_u_.expand, 1.0f);
        for (const OutlineDraw& o : outlines_) draw_figure(o.figure, o.row, 1, outline_u_.first_row);
    } else if (pass == RenderPass::Overlay) {
        draw_ui(frame, items);
    } else {
        set_lit_uniforms(frame);
        // The items are not read here, because the single opaque item stands for all the groups.
        for (const Group& g : groups_) draw_figure(g.figure, g.first_row, g.count, lit_u_.first_row);
    }
    // Later code that binds a texture without choosing a unit then lands on unit 0, not on the
    // rows' unit.
    gl_.ActiveTexture(GL_TEXTURE0);
}

}  // namespace zg
