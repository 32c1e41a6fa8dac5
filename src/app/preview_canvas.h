#pragma once
// A picture drawn on the CPU for the tools that write one (the track preview): filled shapes,
// lines and text blended over a background, kept top row first, handed to the PNG writer as a
// FrameImage. Everything is clipped to the picture and, while a clip box is set, to that box.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "render/capture/frame_image.h"
#include "render/text/font_face.h"

namespace zg {

struct CanvasPoint {
    float x = 0, y = 0;  // pixels, origin top-left, y down
};

class PreviewCanvas {
public:
    PreviewCanvas(int width, int height, Color background);

    int width() const { return width_; }
    int height() const { return height_; }

    void set_clip(int x0, int y0, int x1, int y1);
    void clear_clip();

    void fill_rect(float x0, float y0, float x1, float y1, Color c);
    void outline_rect(float x0, float y0, float x1, float y1, float thickness, Color c);
    void fill_circle(float cx, float cy, float radius, Color c);
    // A convex polygon, corners in order.
    void fill_polygon(const std::vector<CanvasPoint>& corners, Color c);
    void line(float x0, float y0, float x1, float y1, float thickness, Color c);
    void dashed_line(float x0, float y0, float x1, float y1, float thickness, float dash, Color c);

    // Text in `font` with its baseline at y, `height` pixels a line; centred on x when `centred`.
    // Returns its width. Nothing is drawn when the font is not loaded.
    float text(const FontFace& font, std::string_view s, float x, float y, float height, Color c, bool centred);
    float text_width(const FontFace& font, std::string_view s, float height) const;

    // The picture as the PNG writer takes it (bottom row first).
    FrameImage image() const;
    Color pixel(int x, int y) const;

private:
    void blend(int x, int y, Color c, float coverage);
    bool inside(int x, int y) const { return x >= clip_[0] && y >= clip_[1] && x < clip_[2] && y < clip_[3]; }

    int width_, height_;
    std::vector<Color> pixels_;  // top row first
    int clip_[4];
    std::vector<uint8_t> glyph_;
};

}  // namespace zg
