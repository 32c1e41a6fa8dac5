#pragma once
// Turns the UI's polygons into one frame's vertices, grouped into batches that one draw call each
// draws: a batch ends only where a canvas ends or the atlas page changes. Plain and rounded
// polygons sample the white block every page has, so they never end a batch.
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/scene3d/rgba8.h"
#include "platform/ui/rect_frame.h"
#include "render/ui/ui_vertex.h"

namespace zg {

// A rectangle's local units (pivot-relative, y up) to framebuffer pixels (y down):
// pixel = offset + linear * local.
struct UiPlacement {
    Vec2 offset{0, 0};
    glm::mat2 linear{1.0f};
    Vec2 axis_pixels{1, 1};  // pixels per local unit along the rectangle's own x and y
    bool upright = true;     // neither turned nor mirrored: local x is the screen's right, local y its up

    Vec2 apply(Vec2 local) const { return offset + linear * local; }
    // `to_pixels`: framebuffer pixels per canvas unit, across and down.
    static UiPlacement of(const RectFrame& frame, Vec2 to_pixels);
    // Canvas coordinates (y down) around `centre`, unturned.
    static UiPlacement at(Vec2 canvas_centre, Vec2 to_pixels);
};

// What the triangles of one polygon share.
struct UiPaint {
    static constexpr int kAnyPage = -1;  // samples only the white block
    static constexpr float kNoBox = 1e4f;

    int page = kAnyPage;
    Vec2 box_lo{0, 0}, box_hi{1, 1};  // the local box the texture region spans
    Vec2 uv_lo{0, 0}, uv_hi{0, 0};    // texture coordinates at box_lo (bottom-left) and box_hi
    Vec2 sdf_centre{0, 0};            // the rounded box cutting the polygon: centre in local units,
    Vec2 sdf_inner{kNoBox, kNoBox};   // half size less the radius in pixels,
    float sdf_radius = 0;             // corner radius in pixels
    Rgba8 color;
};

class UiBatcher {
public:
    struct Batch {
        uint32_t first = 0, count = 0;  // vertices
        int page = UiPaint::kAnyPage;
    };

    void begin_frame(int width, int height);
    // The next polygon starts a new batch.
    void begin_canvas() { open_ = false; }

    // A polygon star-shaped about its first point (a fan from it covers it).
    void add_polygon(const UiPlacement& placement, const Vec2* points, int count, const UiPaint& paint);
    // A quad already in pixels, for glyphs snapped to the pixel grid.
    void add_pixel_quad(Vec2 lo, Vec2 hi, Vec2 uv_lo, Vec2 uv_hi, Rgba8 color, int page);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    void use_page(int page);
    UiVertex* append(size_t n);
    bool off_target(const Vec2* pixels, int count) const;

    std::vector<UiVertex> vertices_;
    std::vector<Batch> batches_;
    Vec2 target_{0, 0};
    bool open_ = false;
    Vec2 pixels_[8];
    UiVertex corner_[8];
};

}  // namespace zg
