#pragma once
// An axis-aligned rectangle in canvas coordinates: canvas units, origin at the canvas's top-left,
// y down (a 1080 x 1920 canvas spans x 0..1080, y 0..1920). The automation, the UI dump and the
// renderer all speak these coordinates; only RectTransform's own fields use the y-up convention.
#include "platform/math.h"

namespace zg {

struct UiRect {
    float x = 0, y = 0;  // top-left corner
    float w = 0, h = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 size() const { return {w, h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges count as inside, as a finger on the border of a button still presses it.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace zg
