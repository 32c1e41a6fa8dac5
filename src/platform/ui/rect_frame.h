#pragma once
// Where a rectangle sits on its canvas, with the scale and rotation of every transform above it:
// an origin (the rectangle's pivot) and a basis that maps the rectangle's local units to canvas
// units. Internally y points up from the canvas's bottom-left, as RectTransform's fields do; every
// accessor that returns a point converts to canvas coordinates (top-left origin, y down).
#include <array>

#include "platform/math.h"
#include "platform/ui/ui_rect.h"

namespace zg {

struct RectFrame {
    Vec2 origin{0, 0};        // the pivot, canvas units, y up
    glm::mat2 basis{1.0f};    // local units (y up) to canvas units (y up)
    Vec2 size{0, 0};          // the rectangle's own size, before any scale
    Vec2 pivot{0.5f, 0.5f};   // 0..1 within the rectangle, (0, 0) bottom-left
    float canvas_height = 0;  // to turn y up into y down

    // The rectangle in its own units, relative to the pivot, y up.
    Vec2 local_min() const { return -size * pivot; }
    Vec2 local_max() const { return size * (Vec2(1.0f) - pivot); }

    // A local point (pivot-relative, y up) in canvas coordinates (y down).
    Vec2 to_canvas(Vec2 local) const;
    // A canvas point (y down) in local units, or false when the frame is squashed flat.
    bool to_local(Vec2 canvas_point, Vec2& local) const;
    bool contains(Vec2 canvas_point) const;
    // Corners in canvas coordinates: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> corners() const;
    // The smallest canvas rectangle holding the corners (the rectangle itself when unrotated).
    UiRect bounds() const;
    Vec2 pivot_position() const { return {origin.x, canvas_height - origin.y}; }

    // The frame of a child placed in this one. Anchors, pivot, anchored position and size delta
    // follow RectTransform's meaning; `rotation` and `scale` are the child's local transform.
    RectFrame child(Vec2 anchor_min, Vec2 anchor_max, Vec2 child_pivot, Vec2 anchored_position, Vec2 size_delta,
                    const Quat& rotation, Vec2 scale) const;
    // The local rectangle an anchor box of a child spans in this frame's local units.
    Vec2 anchor_point(Vec2 anchor) const { return local_min() + anchor * size; }

    // The whole canvas as the root frame (pivot at its centre).
    static RectFrame canvas(Vec2 canvas_size);
};

}  // namespace zg
