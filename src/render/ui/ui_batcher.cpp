/*
 * Collects a frame's UI triangles in one vertex array and records which runs of them can share a
 * texture page. The add methods drop what lies wholly off the target, let use_page() continue or
 * open a batch, append vertices and then bring that batch's count up to date. Call order is
 * drawing order, and the batches cover the array back to back without gaps.
 */
#include "render/ui/ui_batcher.h"

#include <algorithm>
#include <cassert>

namespace zg {

UiPlacement UiPlacement::of(const RectFrame& frame, Vec2 to_pixels) {
    // Canvas units with y up, to pixels with y down.
    const glm::mat2 flip(to_pixels.x, 0, 0, -to_pixels.y);
    UiPlacement p;
    p.linear = flip * frame.basis;
    // The origin is measured from the canvas's bottom: with a height of 1000, an origin at 100 and
    // a scale of 2, it lands on pixel row 1800.
    p.offset = {to_pixels.x * frame.origin.x, to_pixels.y * (frame.canvas_height - frame.origin.y)};
    p.axis_pixels = {glm::length(p.linear[0]), glm::length(p.linear[1])};
    // The test is exact, so even a slight turn makes this false.
    p.upright = p.linear[0][1] == 0 && p.linear[1][0] == 0 && p.linear[0][0] > 0 && p.linear[1][1] < 0;
    return p;
}

UiPlacement UiPlacement::at(Vec2 canvas_centre, Vec2 to_pixels) {
    UiPlacement p;
    p.linear = glm::mat2(to_pixels.x, 0, 0, -to_pixels.y);
    // The centre is already y down, so it is scaled without a flip; the local units around it
    // still have y up.
    p.offset = canvas_centre * to_pixels;
    p.axis_pixels = to_pixels;
    return p;
}

void UiBatcher::begin_frame(int width, int height) {
    vertices_.clear();
    batches_.clear();
    target_ = {float(width), float(height)};
    open_ = false;
}

// A batch that starts with plain shapes adopts the first real page that follows. Plain, page 1,
// plain, page 2 therefore gives two batches: the first three polygons on page 1, the last on page
// 2.
void UiBatcher::use_page(int page) {
    if (open_) {
        Batch& b = batches_.back();
        if (page == UiPaint::kAnyPage || page == b.page) return;
        if (b.page == UiPaint::kAnyPage) {
            b.page = page;
            return;
        }
    }
    batches_.push_back({uint32_t(vertices_.size()), 0, page});
    open_ = true;
}

UiVertex* UiBatcher::append(size_t n) {
    const size_t at = vertices_.size();
    vertices_.resize(at + n);
    return vertices_.data() + at;
}

// Tests the bounding box, so a turned polygon just outside a corner may still be kept. Needs at
// least one point.
bool UiBatcher::off_target(const Vec2* pixels, int count) const {
    Vec2 lo = pixels[0], hi = pixels[0];
    for (int i = 1; i < count; ++i) {
        lo = glm::min(lo, pixels[i]);
        hi = glm::max(hi, pixels[i]);
    }
    return hi.x <= 0 || hi.y <= 0 || lo.x >= target_.x || lo.y >= target_.y;
}

void UiBatcher::add_polygon(const UiPlacement& placement, const Vec2* points, int count, const UiPaint& paint) {
    assert(count <= 8);
    if (count < 3) return;
    for (int i = 0; i < count; ++i) pixels_[i] = placement.apply(points[i]);
    if (off_target(pixels_, count)) return;
    use_page(paint.page);

    const Vec2 box = paint.box_hi - paint.box_lo;
    // A box without width or height gets a factor of 0, which leaves the coordinate at uv_lo
    // instead of dividing by zero.
    const Vec2 inv_box{box.x != 0 ? 1.0f / box.x : 0.0f, box.y != 0 ? 1.0f / box.y : 0.0f};
    for (int i = 0; i < count; ++i) {
        const Vec2 q = points[i];
        const Vec2 uv = paint.uv_lo + (q - paint.box_lo) * inv_box * (paint.uv_hi - paint.uv_lo);
        // Measured in pixels along the rectangle's own axes, so corners keep their shape when it
        // is turned.
        const Vec2 local = (q - paint.sdf_centre) * placement.axis_pixels;
        corner_[i] = {pixels_[i].x,
                      pixels_[i].y,
                      uv.x,
                      uv.y,
                      local.x,
                      local.y,
                      paint.sdf_inner.x,
                      paint.sdf_inner.y,
                      paint.sdf_radius,
                      paint.color.r,
                      paint.color.g,
                      paint.color.b,
                      paint.color.a};
    }
    // A fan of n points has n - 2 triangles: 5 points give 9 vertices.
    UiVertex* out = append(size_t(count - 2) * 3);
    for (int i = 1; i + 1 < count; ++i) {
        *out++ = corner_[0];
        *out++ = corner_[i];
        *out++ = corner_[i + 1];
    }
    batches_.back().count = uint32_t(vertices_.size()) - batches_.back().first;
}

void UiBatcher::add_pixel_quad(Vec2 lo, Vec2 hi, Vec2 uv_lo, Vec2 uv_hi, Rgba8 color, int page) {
    if (hi.x <= 0 || hi.y <= 0 || lo.x >= target_.x || lo.y >= target_.y) return;
    use_page(page);
    const auto v = [&](float x, float y, float u, float w) {
        return UiVertex{x, y, u, w, 0, 0, UiPaint::kNoBox, UiPaint::kNoBox, 0, color.r, color.g, color.b, color.a};
    };
    // lo is the top-left: uv_lo is the region's top-left texel corner.
    const UiVertex a = v(lo.x, lo.y, uv_lo.x, uv_lo.y), b = v(hi.x, lo.y, uv_hi.x, uv_lo.y);
    const UiVertex c = v(hi.x, hi.y, uv_hi.x, uv_hi.y), d = v(lo.x, hi.y, uv_lo.x, uv_hi.y);
    UiVertex* out = append(6);
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = a;
    out[4] = c;
    out[5] = d;
    batches_.back().count = uint32_t(vertices_.size()) - batches_.back().first;
}

}  // namespace zg
