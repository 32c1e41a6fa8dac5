/*
 * Turns a frame's canvases into triangles and draws them. collect() applies a waiting atlas clear,
 * then walks each canvas while the add methods fetch glyphs and icons from their caches and feed
 * batcher_. A canvas that produced batches gets one entry in runs_ and one draw item holding that
 * entry's index. draw() uploads the vertices on its first call after collect() and replays the
 * runs of the items it is given, so runs, batches and items belong together and last until the
 * next collect().
 */
#include "render/ui/ui_feature.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"
#include "render/ui/icon_table.h"
#include "render/ui/ui_fill.h"
#include "render/ui/ui_shaders.h"

namespace zg {

namespace {

constexpr int kRegularFace = 0, kBoldFace = 1;
constexpr SpriteLook kPlainLook{};

Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Texture coordinates of a region: at its bottom-left (the last row) and its top-right.
void region_uv(const AtlasRegion& r, Vec2& uv_lo, Vec2& uv_hi) {
    const float t = UiAtlas::texel();
    // Rows are stored top first, so the bottom edge has the larger coordinate: a region at y 100
    // with 20 rows runs from 120 texels here to 100 at uv_hi.
    uv_lo = {float(r.x) * t, float(r.y + r.h) * t};
    uv_hi = {float(r.x + r.w) * t, float(r.y) * t};
}

FillPolygon whole(Vec2 lo, Vec2 hi) { return fill_polygon(lo, hi, FillMethod::Horizontal, 0, true, 1.0f); }

}  // namespace

// glyphs_ and icons_ are built on atlas_, so atlas_ must stay declared before them in the class;
// members are initialised in declaration order.
UiFeature::UiFeature(const GlFunctions& gl, RenderStats& stats, Options options)
    : gl_(gl), stats_(stats), options_(std::move(options)), atlas_(gl), glyphs_(atlas_), icons_(atlas_), program_(gl) {}

// Needs the context current, as do the members that release their own GL objects after this body.
UiFeature::~UiFeature() {
    if (vertex_array_) gl_.DeleteVertexArrays(1, &vertex_array_);
    if (vertex_buffer_) gl_.DeleteBuffers(1, &vertex_buffer_);
}

bool UiFeature::init(std::string& error) {
    if (!regular_.load(options_.regular_font, error) || !bold_.load(options_.bold_font, error)) {
        error = "UI text: " + error;
        return false;
    }
    if (!program_.build("ui", ui_shaders::kVertex, ui_shaders::kFragment, error)) return false;
    u_pixel_to_ndc_ = program_.uniform("u_pixel_to_ndc");
    u_atlas_ = program_.uniform("u_atlas");
    atlas_.init();

    gl_.GenBuffers(1, &vertex_buffer_);
    gl_.GenVertexArrays(1, &vertex_array_);
    // The vertex array records the attribute setup below together with the buffer bound at each
    // pointer call, so both must be bound first. draw() then needs to bind just the vertex array.
    gl_.BindVertexArray(vertex_array_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    const auto attribute = [&](GLuint index, GLint size, GLenum type, GLboolean normalised, size_t offset) {
        gl_.EnableVertexAttribArray(index);
        gl_.VertexAttribPointer(index, size, type, normalised, GLsizei(sizeof(UiVertex)),
                                reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, x));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, u));
    attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local_x));
    // Three floats are read from inner_x on, so the two inner sizes and the corner radius must
    // stay adjacent in UiVertex.
    attribute(3, 3, GL_FLOAT, GL_FALSE, offsetof(UiVertex, inner_x));
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    attribute(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, r));
    gl_.BindVertexArray(0);
    return true;
}

// Sort order -1 at index 2 gives 0x7fffffff0002, below the 0x800000000000 of sort order 0 at index
// 0. The index is capped at 65535 so that it cannot spill into the sort order's bits; canvases
// past that share one key.
uint64_t UiFeature::canvas_order(int sort_order, size_t index) {
    // Sort order in the high bits (offset so negative orders sort first), the walk's index below.
    return (uint64_t(int64_t(sort_order) + (int64_t(1) << 31)) << 16) | std::min<size_t>(index, 0xffff);
}

const SpriteLook& UiFeature::look_of(const std::string& sprite) {
    if (const SpriteLook* look = find_sprite(sprite)) return *look;
    // A linear search is enough here, since the list grows by one entry for each distinct unknown
    // name and known names return above.
    if (std::find(unknown_sprites_.begin(), unknown_sprites_.end(), sprite) == unknown_sprites_.end()) {
        unknown_sprites_.push_back(sprite);
        log_warning("UI sprite \"" + sprite +
                    "\" is not a built-in shape (render/ui/icon_table.cpp); drawn as a plain rectangle");
    }
    return kPlainLook;
}

void UiFeature::collect(const FrameContext& frame, uint16_t feature_id, DrawList& list) {
    runs_.clear();
    uploaded_ = false;
    // Must come before the walk: a clear invalidates the regions handed out so far, and nothing of
    // this frame has used one yet.
    atlas_.begin_frame();
    batcher_.begin_frame(frame.width, frame.height);
    // The lists are emptied before this return, so a frame without an engine or a size leaves no
    // old geometry to draw.
    if (!frame.engine || frame.width <= 0 || frame.height <= 0) return;
    // Walking the canvases refreshes the toolkit's lookup caches; nothing of the scene changes.
    Engine& engine = const_cast<Engine&>(*frame.engine);
    const float sw = float(engine.screen_width()), sh = float(engine.screen_height());
    // Canvases are laid out for the engine's screen; a target of another size shows the same picture.
    const Vec2 screen_to_target{sw > 0 ? float(frame.width) / sw : 1.0f, sh > 0 ? float(frame.height) / sh : 1.0f};
    const double time = engine.time().unscaled_time;
    const auto& canvases = engine.ui().canvases_in_draw_order();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas& canvas = *canvases[i];
        const uint32_t first = uint32_t(batcher_.batches().size());
        collect_canvas(canvas, {screen_to_target * canvas.scale_factor(), time});
        const uint32_t end = uint32_t(batcher_.batches().size());
        // A canvas whose content is all hidden, transparent or off the target adds no draw item.
        if (end == first) continue;
        // The size of runs_ before the push below is the index the new run will have, so these two
        // steps must stay together and in this order.
        list.add(RenderPass::Overlay, feature_id, canvas_order(canvas.sort_order(), i), uint32_t(runs_.size()));
        runs_.push_back({first, end});
    }
}

void UiFeature::collect_canvas(Canvas& canvas, const Target& target) {
    // Closes the previous canvas's batch. Without it this canvas could extend that batch, and the
    // range collect() takes from the batch counts would miss its first polygons.
    batcher_.begin_canvas();
    caret_text_ = nullptr;
    // With 0.53 the cycle is 1.06 seconds: at 1.2 the remainder is 0.14 and the caret shows, at
    // 0.7 it is hidden. A blink of zero or less keeps it on, and the test short-circuits before
    // fmod would divide by zero.
    caret_on_ = options_.caret_blink <= 0 || std::fmod(target.time, 2.0 * options_.caret_blink) < options_.caret_blink;
    walk_canvas(canvas, [&](const UiNode& node) {
        const UiPartCache::Parts parts = parts_.lookup(node.object);
        // The walk visits a parent before its children, so a focused field is noted here before a
        // text below it is reached and compared with caret_text_.
        if (parts.input && parts.input->focused() && parts.input->enabled())
            caret_text_ = parts.input->text_component();
        if (node.graphic) {
            const UiPlacement placement = UiPlacement::of(node.frame, target.to_pixels);
            if (parts.image && node.graphic == parts.image) {
                // A disabled button leaves its image untinted.
                const bool tinted = parts.button && parts.button->enabled();
                add_image(*parts.image, tinted ? parts.button->tint() : Color::white(), node.frame, placement);
            } else if (parts.text && node.graphic == parts.text) {
                add_text(*parts.text, node.frame, placement, parts.text == caret_text_ && caret_on_);
            }
        }
        // Outside the graphic test, so a joystick is drawn even on an object that has no graphic
        // of its own.
        if (parts.joystick && parts.joystick->enabled() && parts.joystick->touched())
            add_joystick(*parts.joystick, target);
        return true;
    });
}

void UiFeature::add_image(const Image& image, const Color& tint, const RectFrame& frame, const UiPlacement& placement) {
    const Color color = image.color() * tint;
    // Tested after the tint, so a button tint with zero alpha hides the image too.
    if (color.a <= 0) return;
    const SpriteLook& look = look_of(image.sprite());
    Vec2 lo = frame.local_min(), hi = frame.local_max();
    const Vec2 px = placement.axis_pixels;
    UiPaint paint;
    paint.color = Rgba8::from(color);
    // Equal coordinates at both corners make each vertex sample the centre of the white block. The
    // page stays kAnyPage unless an icon sets it below.
    paint.uv_lo = paint.uv_hi = UiAtlas::white_uv();

    if (look.kind == SpriteKind::Icon) {
        if (image.preserve_aspect()) {
            // The largest square on the screen inside the rectangle.
            const float side = std::min((hi.x - lo.x) * px.x, (hi.y - lo.y) * px.y);
            // Dividing by the pixels per unit of each axis turns the side back into local units,
            // so the icon is square on screen even when the scales differ. A 200 x 100 rectangle
            // at 2 pixels per unit gives a side of 200 pixels, hence 50 units either way from the
            // centre. The lower bound avoids dividing by a zero scale.
            const Vec2 centre = 0.5f * (lo + hi), half = 0.5f * side / glm::max(px, Vec2(1e-6f));
            lo = centre - half;
            hi = centre + half;
        }
        const int band = IconCache::band_for(std::max((hi.x - lo.x) * px.x, (hi.y - lo.y) * px.y));
        const AtlasRegion* region = icons_.get(look.icon, band);
        // The icon is left out of this frame; the next collect() asks for it again.
        if (!region) return;
        paint.page = region->page;
        // The texture box is the whole rectangle even when a fill cuts the polygon, so a partly
        // filled icon is revealed in place rather than squeezed into the filled part.
        paint.box_lo = lo;
        paint.box_hi = hi;
        region_uv(*region, paint.uv_lo, paint.uv_hi);
    } else {
        // Plain and rounded rectangles are cut by their rounded box, which also smooths the edges
        // of a turned one.
        const Vec2 half_px = 0.5f * (hi - lo) * px;
        const float shorter = std::min(half_px.x, half_px.y);
        float radius = 0;
        // A radius of 28 units at half a pixel per unit is 14 pixels, but a rectangle 20 pixels
        // high limits it to 10. A share of 0.5 comes to exactly half the shorter side.
        if (look.kind == SpriteKind::Rounded)
            radius = std::min(look.corner_radius * std::min(px.x, px.y) + look.corner_share * 2.0f * shorter, shorter);
        paint.sdf_centre = 0.5f * (lo + hi);
        paint.sdf_radius = std::max(radius, 0.0f);
        // A 100 x 40 pixel rectangle with a radius of 14 has half sizes of 50 and 20, which leaves
        // an inner box of 36 by 6.
        paint.sdf_inner = glm::max(half_px - Vec2(paint.sdf_radius), Vec2(0));
    }

    const FillPolygon shape = image.type() == ImageType::Filled
                                  ? fill_polygon(lo, hi, image.fill_method(), image.fill_origin(),
                                                 image.fill_clockwise(), image.fill_amount())
                                  : whole(lo, hi);
    batcher_.add_polygon(placement, shape.points, shape.count, paint);
}

void UiFeature::add_text(const Text& text, const RectFrame& frame, const UiPlacement& placement, bool caret) {
    const Color& color = text.color();
    // Empty text goes on when it holds the caret, so a focused empty field still shows one.
    if (color.a <= 0 || (text.text().empty() && !caret)) return;
    const bool bold = text.bold();
    const FontFace& face = bold ? bold_ : regular_;
    const TextLayout& layout = layouts_.get(text, frame.size, face);
    const float line_pixels = layout.size * placement.axis_pixels.y;
    const int band = FontGlyphCache::band_for(line_pixels);
    // Without a usable band neither the glyphs nor the caret are drawn.
    if (band == 0) return;
    const Rgba8 rgba = Rgba8::from(color);
    const Vec2 origin = frame.local_min();
    // Local units per pixel of the band's bitmaps.
    const float unit = layout.size / float(band);
    for (const PlacedGlyph& g : layout.glyphs) {
        const BakedGlyph* baked = glyphs_.get(face, bold ? kBoldFace : kRegularFace, band, g.glyph);
        // Skips glyphs with no bitmap to show; their advance is already part of the positions in
        // the layout, so the others do not move.
        if (!baked || baked->region.w == 0) continue;
        add_glyph_quad(*baked, origin + Vec2(g.x + float(baked->x0) * unit, g.baseline - float(baked->y0) * unit), unit,
                       placement, rgba);
    }
    if (!caret) return;
    const float scale = layout.size / face.line_units();
    const Vec2 at = origin + layout.caret;
    // The bar is 6% of the line height but at least 2 pixels wide: 3 pixels on a 50 pixel line, 2
    // on a 20 pixel one. The division brings it back to local units, which add_polygon() expects.
    const float width = std::max(2.0f, 0.06f * line_pixels) / std::max(placement.axis_pixels.x, 1e-6f);
    const Vec2 bar[4] = {{at.x, at.y + float(face.descent()) * scale},
                         {at.x + width, at.y + float(face.descent()) * scale},
                         {at.x + width, at.y + float(face.ascent()) * scale},
                         {at.x, at.y + float(face.ascent()) * scale}};
    UiPaint paint;
    paint.color = rgba;
    paint.uv_lo = paint.uv_hi = UiAtlas::white_uv();
    // Added after the glyphs, so the caret lies over them.
    batcher_.add_polygon(placement, bar, 4, paint);
}

void UiFeature::add_glyph_quad(const BakedGlyph& glyph, Vec2 top_left, float unit, const UiPlacement& placement,
                               Rgba8 color) {
    const AtlasRegion& r = glyph.region;
    const float t = UiAtlas::texel();
    const Vec2 size_local{float(r.w) * unit, float(r.h) * unit};
    if (placement.upright) {
        // On the pixel grid, so text drawn at its band's size is exactly the baked bitmap.
        const Vec2 lo = glm::round(placement.apply(top_left));
        // The top-left corner alone is rounded; the size is kept. For a 32 pixel line in band 32,
        // one bitmap texel is one pixel high, and rounding hi separately could stretch glyphs
        // drawn between bands.
        const Vec2 hi = lo + size_local * placement.axis_pixels;
        batcher_.add_pixel_quad(lo, hi, {float(r.x) * t, float(r.y) * t}, {float(r.x + r.w) * t, float(r.y + r.h) * t},
                                color, r.page);
        return;
    }
    // Local y points up, so the bottom edge is the top less the height. Turned or mirrored text
    // takes this path, unsnapped, because its edges do not follow the pixel grid.
    const Vec2 lo{top_left.x, top_left.y - size_local.y}, hi{top_left.x + size_local.x, top_left.y};
    UiPaint paint;
    paint.page = r.page;
    paint.color = color;
    paint.box_lo = lo;
    paint.box_hi = hi;
    region_uv(r, paint.uv_lo, paint.uv_hi);
    const FillPolygon quad = whole(lo, hi);
    batcher_.add_polygon(placement, quad.points, quad.count, paint);
}

void UiFeature::add_joystick(const Joystick& joystick, const Target& target) {
    const float radius = joystick.radius();
    // The smaller scale keeps the knob's rounding within its quad when the two axes differ.
    const float px = std::min(target.to_pixels.x, target.to_pixels.y);
    // Bands go by the size on screen: a radius of 120 units at half a pixel per unit asks for 120
    // pixels across. If no region comes back, the ring is skipped and the knob is still drawn.
    if (const AtlasRegion* ring = icons_.get(IconShape::Ring, IconCache::band_for(2 * radius * px))) {
        UiPaint paint;
        paint.page = ring->page;
        paint.color = Rgba8::from(options_.joystick_ring);
        paint.box_lo = Vec2(-radius);
        paint.box_hi = Vec2(radius);
        region_uv(*ring, paint.uv_lo, paint.uv_hi);
        const FillPolygon quad = whole(paint.box_lo, paint.box_hi);
        batcher_.add_polygon(UiPlacement::at(joystick.base_position(), target.to_pixels), quad.points, quad.count,
                             paint);
    }
    const float knob = radius * options_.joystick_knob_share;
    UiPaint paint;
    paint.color = Rgba8::from(options_.joystick_knob);
    paint.uv_lo = paint.uv_hi = UiAtlas::white_uv();
    paint.sdf_radius = knob * px;
    // With an inner size of zero the rounded box shrinks to a point plus its radius, which makes a
    // disc.
    paint.sdf_inner = Vec2(0);
    const FillPolygon quad = whole(Vec2(-knob), Vec2(knob));
    batcher_.add_polygon(UiPlacement::at(joystick.knob_position(), target.to_pixels), quad.points, quad.count, paint);
}

void UiFeature::upload() {
    const auto& vertices = batcher_.vertices();
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    // The capacity grows to the largest frame so far and does not shrink, starting at 4096
    // vertices, so the store is usually requested at the same size again.
    buffer_capacity_ = std::max({buffer_capacity_, vertices.size(), size_t(4096)});
    // A fresh store each frame lets the driver keep the last one for draws still in flight.
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(buffer_capacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data());
    uploaded_ = true;
}

void UiFeature::draw(const FrameContext& frame, RenderPass, std::span<const DrawItem> items) {
    if (items.empty()) return;
    // Further calls in the same frame reuse the buffer; collect() resets the flag.
    if (!uploaded_) upload();
    gl_.UseProgram(program_.id());
    // Two units of clip space span the target, so on a width of 1000 one pixel is 0.002.
    gl_.Uniform2f(u_pixel_to_ndc_, 2.0f / float(frame.width), 2.0f / float(frame.height));
    gl_.Uniform1i(u_atlas_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(vertex_array_);
    // No page is bound yet. A plain batch coming first turns -1 into page 0, which init() has
    // created; a later one keeps the page already bound and saves a texture switch.
    int bound = -1;
    const auto& batches = batcher_.batches();
    for (const DrawItem& item : items) {
        const CanvasRun& run = runs_[item.index];
        for (uint32_t b = run.first_batch; b < run.end_batch; ++b) {
            const UiBatcher::Batch& batch = batches[b];
            if (batch.count == 0) continue;
            // A batch of plain shapes only samples the white block, which every page has.
            const int page = batch.page == UiPaint::kAnyPage ? std::max(bound, 0) : batch.page;
            if (page != bound) {
                gl_.BindTexture(GL_TEXTURE_2D, atlas_.texture(page));
                bound = page;
            }
            gl_.DrawArrays(GL_TRIANGLES, GLint(batch.first), GLsizei(batch.count));
            ++stats_.draw_calls;
            stats_.triangles += batch.count / 3;
        }
    }
}

}  // namespace zg
