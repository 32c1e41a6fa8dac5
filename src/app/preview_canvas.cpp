/*
 * Draws anti-aliased shapes and text into an array of colours. Each shape works out how much of a
 * pixel it covers, from 0 to 1, and passes that to blend(), the one place where drawing changes a
 * pixel and the clip box is enforced. Lines are drawn as thin polygons, or as a dot when they have
 * no length, and dashes as short lines. image() turns the result into bytes at the end.
 */
#include "app/preview_canvas.h"

#include <algorithm>
#include <cmath>

namespace zg {

// Sizes below 1 become 1, so there is at least one pixel. The array is sized from the adjusted
// members, which are declared before it and so are set first.
PreviewCanvas::PreviewCanvas(int width, int height, Color background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), background) {
    clear_clip();
}

// The box includes x0 and y0 but not x1 and y1. Clamping it to the picture is what keeps blend()'s
// index in range, as inside() tests only this box. A reversed box lets nothing through.
void PreviewCanvas::set_clip(int x0, int y0, int x1, int y1) {
    clip_[0] = std::clamp(x0, 0, width_);
    clip_[1] = std::clamp(y0, 0, height_);
    clip_[2] = std::clamp(x1, 0, width_);
    clip_[3] = std::clamp(y1, 0, height_);
}

void PreviewCanvas::clear_clip() { set_clip(0, 0, width_, height_); }

void PreviewCanvas::blend(int x, int y, Color c, float coverage) {
    if (!inside(x, y)) return;
    // Alpha and coverage multiply: 0.5 alpha on a half-covered pixel gives 0.25, which takes a
    // channel from 0.2 towards 1.0 as far as 0.4. The result is stored opaque.
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Color& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    p = Color(p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a, 1);
}

void PreviewCanvas::fill_rect(float x0, float y0, float x1, float y1, Color c) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // Rounded outwards so that partly covered border pixels are visited too.
    const int ix0 = std::max(clip_[0], static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(clip_[1], static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(clip_[2], static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(clip_[3], static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
        const float cy = std::clamp(std::min(y1, y + 1.0f) - std::max(y0, float(y)), 0.0f, 1.0f);
        for (int x = ix0; x < ix1; ++x) {
            // The overlap of the pixel with the rectangle along x. From 2.25 to 4.5, pixels 2, 3
            // and 4 get 0.75, 1 and 0.5. Multiplying by the row's overlap gives the covered area.
            const float cx = std::clamp(std::min(x1, x + 1.0f) - std::max(x0, float(x)), 0.0f, 1.0f);
            blend(x, y, c, cx * cy);
        }
    }
}

void PreviewCanvas::outline_rect(float x0, float y0, float x1, float y1, float t, Color c) {
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    fill_rect(x0, y0, x1, y0 + t, c);
    fill_rect(x0, y1 - t, x1, y1, c);
    // The sides start below the top bar and end above the bottom one, so a translucent colour is
    // not blended twice at the corners. The whole outline lies inside the given bounds.
    fill_rect(x0, y0 + t, x0 + t, y1 - t, c);
    fill_rect(x1 - t, y0 + t, x1, y1 - t, c);
}

void PreviewCanvas::fill_circle(float cx, float cy, float r, Color c) {
    // One pixel of margin leaves room for the soft edge.
    const int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
    const int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
    for (int y = std::max(y0, clip_[1]); y < std::min(y1, clip_[3]); ++y) {
        for (int x = std::max(x0, clip_[0]); x < std::min(x1, clip_[2]); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage fades over one pixel around the radius: with r = 5, a centre 4.5 away gets
            // 1, one 5 away gets 0.5 and one 5.5 away gets 0.
            blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

void PreviewCanvas::fill_polygon(const std::vector<CanvasPoint>& pts, Color c) {
    if (pts.size() < 3) return;
    float minx = pts[0].x, maxx = minx, miny = pts[0].y, maxy = miny;
    for (const CanvasPoint& p : pts) {
        minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    // Signed distance to each edge; the pixel centre is inside when on the inner side of all.
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const CanvasPoint& a = pts[i];
        const CanvasPoint& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area, and its sign tells which way the corners run. Applying it
    // to the distances below makes the inner side positive for either direction.
    const float sign = area >= 0 ? 1.0f : -1.0f;
    for (int y = std::max(clip_[1], int(std::floor(miny))); y < std::min(clip_[3], int(std::ceil(maxy)) + 1); ++y) {
        for (int x = std::max(clip_[0], int(std::floor(minx))); x < std::min(clip_[2], int(std::ceil(maxx)) + 1); ++x) {
            float coverage = 1;
            for (size_t i = 0; i < pts.size() && coverage > 0; ++i) {
                const CanvasPoint& a = pts[i];
                const CanvasPoint& b = pts[(i + 1) % pts.size()];
                const float ex = b.x - a.x, ey = b.y - a.y;
                const float len = std::hypot(ex, ey);
                // A repeated corner makes an edge of no length, which has no side and would divide
                // by zero.
                if (len <= 0) continue;
                // The cross product over the edge length is the distance from the pixel centre to
                // the edge. A centre exactly on the edge has d = 0 and gets half coverage; the
                // least coverage over the edges wins.
                const float d = sign * (ex * (y + 0.5f - a.y) - ey * (x + 0.5f - a.x)) / len;
                coverage = std::min(coverage, std::clamp(d + 0.5f, 0.0f, 1.0f));
            }
            if (coverage > 0) blend(x, y, c, coverage);
        }
    }
}

void PreviewCanvas::line(float x0, float y0, float x1, float y1, float t, Color c) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float len = std::hypot(dx, dy);
    // A line of no length has no direction for a normal, so it becomes a dot as wide as the line.
    if (len <= 0) {
        fill_circle(x0, y0, t / 2, c);
        return;
    }
    // Half the thickness at right angles to the line. From (0, 5) to (10, 5) with t = 4 this is
    // (0, 2), so the polygon spans y 3 to 7. The ends are flat.
    const float nx = -dy / len * t / 2, ny = dx / len * t / 2;
    fill_polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

void PreviewCanvas::dashed_line(float x0, float y0, float x1, float y1, float t, float dash, Color c) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    // A dash of zero would never move the loop on.
    if (len <= 0 || dash <= 0) return;
    // Each step covers a dash and a gap of equal length: 25 long with dash 10 draws 0 to 10 and 20
    // to 25, the last one cut at the end.
    for (float s = 0; s < len; s += 2 * dash) {
        const float e = std::min(len, s + dash);
        line(x0 + (x1 - x0) * s / len, y0 + (y1 - y0) * s / len, x0 + (x1 - x0) * e / len, y0 + (y1 - y0) * e / len, t,
             c);
    }
}

float PreviewCanvas::text_width(const FontFace& font, std::string_view s, float height) const {
    if (!font.loaded()) return 0;
    const float scale = height / font.line_units();
    float w = 0;
    int previous = -1;
    for (const char ch : s) {
        // One byte is one glyph, so multi-byte UTF-8 is not joined into characters. The cast keeps
        // bytes above 127 from turning negative.
        const int g = font.glyph_index(static_cast<unsigned char>(ch));
        if (previous >= 0) w += font.kerning(previous, g) * scale;
        w += font.advance(g) * scale;
        previous = g;
    }
    return w;
}

float PreviewCanvas::text(const FontFace& font, std::string_view s, float x, float y, float height, Color c,
                          bool centred) {
    if (!font.loaded()) return 0;
    const float w = text_width(font, s, height);
    const float scale = height / font.line_units();
    // The pen must advance exactly as text_width() does, kerning included, or centred text would
    // sit off its middle.
    float pen = centred ? x - w / 2 : x;
    int previous = -1;
    for (const char ch : s) {
        const int g = font.glyph_index(static_cast<unsigned char>(ch));
        if (previous >= 0) pen += font.kerning(previous, g) * scale;
        int bx0, by0, bx1, by1;
        font.bitmap_box(g, scale, bx0, by0, bx1, by1);
        const int gw = bx1 - bx0, gh = by1 - by0;
        // A glyph with an empty box, such as a space, draws nothing but still moves the pen.
        if (gw > 0 && gh > 0) {
            glyph_.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
            font.rasterise(g, scale, glyph_.data(), gw, gh, gw);
            // Only the drawing position is rounded to whole pixels. The pen keeps its fraction, so
            // rounding errors do not add up along the text.
            const int ox = static_cast<int>(std::lround(pen)) + bx0, oy = static_cast<int>(std::lround(y)) + by0;
            for (int j = 0; j < gh; ++j) {
                for (int i = 0; i < gw; ++i) {
                    const uint8_t v = glyph_[static_cast<size_t>(j) * static_cast<size_t>(gw) + static_cast<size_t>(i)];
                    if (v) blend(ox + i, oy + j, c, v / 255.0f);
                }
            }
        }
        pen += font.advance(g) * scale;
        previous = g;
    }
    return w;
}

// No clipping here: x and y must lie within the picture.
Color PreviewCanvas::pixel(int x, int y) const {
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

FrameImage PreviewCanvas::image() const {
    FrameImage out;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    for (int y = 0; y < height_; ++y) {
        // Flips the rows: in a picture 3 high, row 0 is written to row 2.
        uint8_t* row = &out.rgba[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) * 4];
        for (int x = 0; x < width_; ++x) {
            const Rgba8 p = Rgba8::from(pixel(x, y));
            row[x * 4 + 0] = p.r, row[x * 4 + 1] = p.g, row[x * 4 + 2] = p.b, row[x * 4 + 3] = 255;
        }
    }
    return out;
}

}  // namespace zg
