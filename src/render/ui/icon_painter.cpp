/*
 * Paints icons texel by texel from signed distances. paint_icon() maps each texel to the unit
 * square and calls the shape's painter, which combines distances and hands them to Layers::layer()
 * from back to front; the blended result is then written as 8-bit RGBA. Within a painter, min
 * joins shapes, max intersects them, and subtracting a constant grows one. Layer order matters,
 * since later layers cover earlier ones.
 */
#include "render/ui/icon_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/math.h"

namespace zg {

namespace {

// ---- distances in the unit square (-1..1, y up); negative inside ----

float circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// The distance to the circle line, less half the band's width, is negative on both sides of the
// line.
float ring(Vec2 p, Vec2 c, float r, float half_thickness) { return std::abs(glm::length(p - c) - r) - half_thickness; }

// Measures to a box shrunk by r on each side, then grows it by r, which rounds the corners while
// the outer size stays at `half`. r should not exceed either half size.
float rounded_box(Vec2 p, Vec2 c, Vec2 half, float r) {
    const Vec2 q = glm::abs(p - c) - (half - Vec2(r));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Projects p onto the segment, clamps to its ends and measures from there. a and b must differ, as
// their squared distance is a divisor.
float capsule(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance over the edges and takes one root at the end. Each crossing
// flips the sign, so an odd count means inside, and the corners may run either way round.
// Neighbouring corners must differ, or an edge has zero length to divide by.
template <size_t N>
float polygon(Vec2 p, const Vec2 (&v)[N]) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Crossings of a ray to the right count the edges around the point.
        const bool c0 = p.y >= v[i].y, c1 = p.y<v[j].y, c2 = e.x * w.y> e.y * w.x;
        if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// A five-pointed star of outer radius r, point up; `inner` sets how deep the notches are.
float star5(Vec2 p, float r, float inner) {
    // k1 is (cos 36, -sin 36) in degrees and k2 its mirror image. Reflecting p across these lines
    // folds the five points onto one half point, so a single edge is left to measure.
    const Vec2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    // With the tip as origin, this runs towards the notch and is reached in full at h = r. The
    // notch therefore lies at radius inner * r: 0.9 and 0.48 put it at 0.432.
    const Vec2 ba = inner * Vec2(-k1.y, k1.x) - Vec2(0, 1);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    const float side = p.y * ba.x - p.x * ba.y;
    return glm::length(p - ba * h) * (side > 0 ? 1.0f : side < 0 ? -1.0f : 0.0f);
}

// ---- layers, painted back to front ----

struct Layers {
    explicit Layers(float pixels) : pixels_per_unit(pixels) {}
    float pixels_per_unit;
    Vec3 rgb{0};  // premultiplied
    float a = 0;
    Vec3 edge{1};  // colour of the first layer: what clear texels carry

    // Turns a distance into coverage over one texel: 0.5 on the edge, 1 from half a texel inside,
    // 0 from half a texel outside. The colour is then blended over what is there. The first colour
    // is kept even at zero coverage, so that filtering at the icon's rim does not pull in black.
    void layer(float distance, Vec3 color) {
        if (first_) edge = color;
        first_ = false;
        const float coverage = std::clamp(0.5f - distance * pixels_per_unit, 0.0f, 1.0f);
        rgb = color * coverage + rgb * (1 - coverage);
        a = coverage + a * (1 - coverage);
    }

private:
    bool first_ = true;
};

constexpr Vec3 rgb(int hex) {
    return {float((hex >> 16) & 255) / 255, float((hex >> 8) & 255) / 255, float(hex & 255) / 255};
}

// In unit-square lengths; subtracted from a distance, it widens the shape by this much all round.
constexpr float kOutline = 0.08f;

void coin(Layers& c, Vec2 p) {
    c.layer(circle(p, {0, 0}, 0.96f), rgb(0x9c5c0a));
    c.layer(circle(p, {0, 0}, 0.84f), rgb(0xffc52a));
    c.layer(ring(p, {0, 0}, 0.6f, 0.05f), rgb(0xdb9414));
    c.layer(circle(p, {0, 0}, 0.54f), rgb(0xffd94d));
    c.layer(capsule(p, {-0.34f, 0.12f}, {-0.14f, 0.36f}, 0.07f), rgb(0xfff6c4));
}

void gem(Layers& c, Vec2 p) {
    static constexpr Vec2 body[] = {{-0.92f, 0.3f}, {-0.52f, 0.76f}, {0.52f, 0.76f}, {0.92f, 0.3f}, {0, -0.9f}};
    static constexpr Vec2 crown[] = {{-0.92f, 0.3f}, {-0.52f, 0.76f}, {0.52f, 0.76f}, {0.92f, 0.3f}};
    static constexpr Vec2 facet[] = {{-0.38f, 0.3f}, {0.38f, 0.3f}, {0, -0.9f}};
    static constexpr Vec2 shine[] = {{-0.5f, 0.64f}, {-0.22f, 0.64f}, {-0.44f, 0.4f}};
    const float d = polygon(p, body);
    c.layer(d - kOutline, rgb(0x0f3f8c));
    c.layer(d, rgb(0x2f9cff));
    // The max keeps the crown within the body.
    c.layer(std::max(polygon(p, crown), d), rgb(0x8fdcff));
    c.layer(polygon(p, facet), rgb(0x5cbcff));
    c.layer(polygon(p, shine), rgb(0xf0fbff));
}

void key(Layers& c, Vec2 p) {
    // Drawn along x, then laid diagonally (bow bottom-left, tip top-right) to fill the square.
    constexpr float kGrow = 1.25f;
    // A turn by 45 degrees and a division by kGrow, so the key is modelled small and appears
    // larger. Its tip at x = 0.8 lands 1.0 from the centre along the diagonal.
    const Vec2 q = Vec2(p.x + p.y, p.y - p.x) * (0.70710678f / kGrow);
    float d = ring(q, {-0.52f, 0}, 0.25f, 0.12f);
    d = std::min(d, rounded_box(q, {0.24f, 0}, {0.56f, 0.1f}, 0.04f));
    d = std::min(d, rounded_box(q, {0.52f, -0.18f}, {0.07f, 0.14f}, 0.03f));
    d = std::min(d, rounded_box(q, {0.74f, -0.2f}, {0.07f, 0.18f}, 0.03f));
    // Dividing the coordinates shrank the distances too; this restores them, so the outline and
    // the soft edge keep their widths.
    d *= kGrow;
    c.layer(d - kOutline, rgb(0x8a5208));
    c.layer(d, rgb(0xffc52a));
    c.layer(ring(q, {-0.52f, 0}, 0.25f, 0.03f) * kGrow, rgb(0xffe07a));
}

void star(Layers& c, Vec2 p) {
    const Vec2 q = p - Vec2(0, -0.06f);
    const float d = star5(q, 0.9f, 0.48f);
    c.layer(d - kOutline, rgb(0xa3580a));
    c.layer(d, rgb(0xffcc1f));
    c.layer(star5(q, 0.42f, 0.48f), rgb(0xffe680));
}

void hand(Layers& c, Vec2 p) {
    float d = capsule(p, {0.0f, -0.05f}, {0.0f, 0.76f}, 0.16f);              // pointing finger
    d = std::min(d, rounded_box(p, {0.12f, -0.42f}, {0.42f, 0.36f}, 0.2f));  // palm and folded fingers
    d = std::min(d, capsule(p, {-0.26f, -0.34f}, {-0.56f, -0.04f}, 0.14f));  // thumb
    const float cuff = rounded_box(p, {0.12f, -0.86f}, {0.38f, 0.12f}, 0.05f);
    // One outline around hand and cuff together; the two fills then go on top.
    c.layer(std::min(d, cuff) - kOutline, rgb(0x26262e));
    c.layer(d, rgb(0xffffff));
    c.layer(cuff, rgb(0x3f7fe8));
}

void arrow(Layers& c, Vec2 p) {
    static constexpr Vec2 shape[] = {{0, 0.94f},      {0.8f, 0.1f},   {0.32f, 0.1f}, {0.32f, -0.9f},
                                     {-0.32f, -0.9f}, {-0.32f, 0.1f}, {-0.8f, 0.1f}};
    const float d = polygon(p, shape);
    c.layer(d - kOutline, rgb(0x33333d));
    c.layer(d, rgb(0xffffff));
}

void lock(Layers& c, Vec2 p) {
    const Vec2 hub{0, 0.22f};
    // A half ring above the hub and two straight legs below it. The legs stand at the ring's
    // radius with the same half thickness, so they join without a step.
    const float shackle = p.y >= hub.y ? ring(p, hub, 0.42f, 0.12f)
                                       : std::min(capsule(p, {-0.42f, hub.y}, {-0.42f, -0.1f}, 0.12f),
                                                  capsule(p, {0.42f, hub.y}, {0.42f, -0.1f}, 0.12f));
    const float body = rounded_box(p, {0, -0.4f}, {0.74f, 0.54f}, 0.16f);
    const float keyhole = std::min(circle(p, {0, -0.3f}, 0.13f), rounded_box(p, {0, -0.52f}, {0.055f, 0.17f}, 0.02f));
    c.layer(std::min(shackle, body) - kOutline, rgb(0x4a3312));
    c.layer(shackle, rgb(0xbfc4cf));
    // Painted after the shackle to hide the lower ends of its legs.
    c.layer(body, rgb(0xf5b82e));
    c.layer(rounded_box(p, {0, -0.12f}, {0.6f, 0.08f}, 0.06f), rgb(0xffd970));
    c.layer(keyhole, rgb(0x4a3312));
}

void ring_icon(Layers& c, Vec2 p) { c.layer(ring(p, {0, 0}, 0.9f, 0.08f), rgb(0xffffff)); }

// A rewarded video: a red screen with a white play mark.
void video(Layers& c, Vec2 p) {
    static constexpr Vec2 play[] = {{-0.26f, 0.34f}, {0.4f, 0.0f}, {-0.26f, -0.34f}};
    const float screen = rounded_box(p, {0, 0}, {0.9f, 0.64f}, 0.22f);
    c.layer(screen - kOutline, rgb(0x5a0f14));
    c.layer(screen, rgb(0xf23a3a));
    c.layer(rounded_box(p, {0, 0.42f}, {0.7f, 0.1f}, 0.08f), rgb(0xff7a6e));
    // Growing the triangle by 0.04 also rounds its corners.
    c.layer(polygon(p, play) - 0.04f, rgb(0xffffff));
}

// The lucky wheel: eight slices in two colours, a rim, a hub and the pointer at the top.
void wheel(Layers& c, Vec2 p) {
    constexpr float kPi = 3.14159265f;
    const Vec2 q = p - Vec2(0, -0.08f);
    const float rim = circle(q, {0, 0}, 0.86f);
    c.layer(rim - kOutline, rgb(0x5a2c08));
    c.layer(rim, rgb(0xffc52a));
    // The angle is shifted to 0..2 pi and cut into eighths. A direction 22.5 degrees above the
    // right gives 4.5, so slice 4. The mask folds the value 8, reached at exactly pi, back to 0.
    const int slice = int(std::floor((std::atan2(q.y, q.x) + kPi) / (kPi / 4))) & 7;
    static constexpr int kSlices[] = {0xff4d4d, 0xffffff, 0x3fa9ff, 0xffffff, 0x4dd36b, 0xffffff, 0xb36bff, 0xffffff};
    // The colour is picked per texel, so the borders between slices are hard while the circle's
    // rim is smoothed.
    c.layer(circle(q, {0, 0}, 0.72f), rgb(kSlices[slice]));
    c.layer(circle(q, {0, 0}, 0.16f), rgb(0x5a2c08));
    c.layer(circle(q, {0, 0}, 0.1f), rgb(0xffd94d));
    static constexpr Vec2 pointer[] = {{-0.2f, 0.98f}, {0.2f, 0.98f}, {0, 0.62f}};
    const float tip = polygon(p, pointer);
    c.layer(tip - kOutline, rgb(0x5a2c08));
    c.layer(tip, rgb(0xff3b3b));
}

// The lock opened: the shackle lifted and swung off its right post, the body green.
void unlock(Layers& c, Vec2 p) {
    const Vec2 hub{-0.42f, 0.44f};
    // Only the left end gets a straight leg. The right end of the arc stops at x = 0 at the hub's
    // height, 0.44, clear of the body's top at 0.14.
    const float shackle = p.y >= hub.y ? ring(p, hub, 0.42f, 0.12f)
                                       : capsule(p, {-0.84f, hub.y}, {-0.84f, hub.y - 0.16f}, 0.12f);
    const float body = rounded_box(p, {0.1f, -0.4f}, {0.74f, 0.54f}, 0.16f);
    const float keyhole = std::min(circle(p, {0.1f, -0.3f}, 0.13f),
                                   rounded_box(p, {0.1f, -0.52f}, {0.055f, 0.17f}, 0.02f));
    c.layer(std::min(shackle, body) - kOutline, rgb(0x1d4a17));
    c.layer(shackle, rgb(0xbfc4cf));
    c.layer(body, rgb(0x5fd14a));
    c.layer(rounded_box(p, {0.1f, -0.12f}, {0.6f, 0.08f}, 0.06f), rgb(0xa6f08f));
    c.layer(keyhole, rgb(0x1d4a17));
}

using Painter = void (*)(Layers&, Vec2);
// Indexed by the IconShape value, so the order must match the enum. A shape counted in
// kIconShapeCount but not listed here would leave a null pointer to be called.
constexpr Painter kPainters[kIconShapeCount] = {coin, gem,       key,   star,  hand,  arrow,
                                                lock, ring_icon, video, wheel, unlock};

}  // namespace

// `rgba` must have room for size * size * 4 bytes; each texel is written, top row first. At size
// 64 a unit is 31 texels, so the outermost texel centres lie at about 1.016, just outside the
// square. The lower bound of 0.5 keeps the divisor positive for sizes of 2 and less.
void paint_icon(IconShape shape, int size, uint8_t* rgba) {
    // The unit square fills the picture but for a texel at each side, so edges are never cut.
    const float half = 0.5f * float(size), units = std::max(0.5f * float(size - 2), 0.5f);
    const Painter paint = kPainters[size_t(shape)];
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Layers c{units};
            // Samples at texel centres; y is negated because rows run downwards and the shapes
            // have y up.
            paint(c, {(float(x) + 0.5f - half) / units, (half - float(y) - 0.5f) / units});
            // The layers are premultiplied but the picture holds straight alpha, so the colour is
            // divided back out. Clear texels have nothing to divide and take the edge colour.
            const Vec3 color = c.a > 0 ? c.rgb / c.a : c.edge;
            uint8_t* t = rgba + (size_t(y) * size_t(size) + size_t(x)) * 4;
            t[0] = uint8_t(std::clamp(color.r, 0.0f, 1.0f) * 255 + 0.5f);
            t[1] = uint8_t(std::clamp(color.g, 0.0f, 1.0f) * 255 + 0.5f);
            t[2] = uint8_t(std::clamp(color.b, 0.0f, 1.0f) * 255 + 0.5f);
            t[3] = uint8_t(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f);
        }
}

}  // namespace zg
