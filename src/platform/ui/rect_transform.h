#pragma once
// The rectangle of a UI object, placed in its parent rectangle (the nearest RectTransform above
// it, or the canvas) with the phone engine's fields and convention: (0, 0) is the parent's
// bottom-left, y up.
//   anchor_min / anchor_max: the box in the parent, as fractions of its size, that the corners
//     follow (equal anchors pin a point; 0..1 stretches with the parent);
//   pivot: the point of this rectangle, as a fraction of its size, that is placed, scaled and
//     turned about;
//   anchored_position: the pivot's offset from the anchor box's point at the pivot's fraction;
//   size_delta: the size beyond the anchor box (the size itself for point anchors).
// The object's Transform adds its local scale and rotation, about the pivot; its local position
// is not used. canvas_rect() and canvas_frame() give the result in canvas coordinates (top-left
// origin, y down) with every parent's scale and rotation applied.
#include <array>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/rect_frame.h"
#include "platform/ui/ui_rect.h"

namespace zg {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchored_position() const { return anchored_position_; }
    Vec2 size_delta() const { return size_delta_; }
    void set_anchor_min(Vec2 a) { anchor_min_ = a; }
    void set_anchor_max(Vec2 a) { anchor_max_ = a; }
    void set_anchors(Vec2 min, Vec2 max) {
        anchor_min_ = min;
        anchor_max_ = max;
    }
    void set_pivot(Vec2 p) { pivot_ = p; }
    void set_anchored_position(Vec2 p) { anchored_position_ = p; }
    void set_anchored_x(float x) { anchored_position_.x = x; }
    void set_anchored_y(float y) { anchored_position_.y = y; }
    void set_size_delta(Vec2 s) { size_delta_ = s; }

    // Corner offsets from the anchor box: the bottom-left and the top-right corner.
    Vec2 offset_min() const { return anchored_position_ - size_delta_ * pivot_; }
    Vec2 offset_max() const { return anchored_position_ + size_delta_ * (Vec2(1.0f) - pivot_); }
    void set_offset_min(Vec2 v);
    void set_offset_max(Vec2 v);
    // Fills the parent, inset by `min` from its bottom-left and by `max` from its top-right.
    void stretch(Vec2 inset_min = {0, 0}, Vec2 inset_max = {0, 0});
    // Point anchors and pivot at `anchor`, placed at `position` from it with `size`.
    void place(Vec2 anchor, Vec2 position, Vec2 size);

    // The rectangle's own size (before scale), from the parent's size and the anchors.
    Vec2 size() const;
    // Keeps the anchors and sets size_delta so that size() becomes `size`.
    void set_size(Vec2 size);
    // The rectangle in its own units, relative to its pivot, y up.
    UiRect local_rect() const;

    // Canvas coordinates (top-left origin, y down) of the rectangle, of its corners and of its
    // pivot. An unrotated rectangle's canvas_rect() is exact; a rotated one's is its bounds.
    UiRect canvas_rect() const { return canvas_frame().bounds(); }
    std::array<Vec2, 4> canvas_corners() const { return canvas_frame().corners(); }
    Vec2 canvas_pivot_position() const { return canvas_frame().pivot_position(); }
    // Moves anchored_position so that the pivot lands on `canvas_point` (for flying an icon to
    // where another control is).
    void set_canvas_pivot_position(Vec2 canvas_point);
    bool contains_canvas_point(Vec2 canvas_point) const { return canvas_frame().contains(canvas_point); }
    RectFrame canvas_frame() const;

    // The frame this rectangle takes inside `parent` (what canvas_frame() computes at each level).
    RectFrame frame_in(const RectFrame& parent) const;
    // The nearest RectTransform above, or nullptr.
    RectTransform* parent_rect() const;
    // The screen-level canvas this rectangle is drawn on, or nullptr.
    Canvas* canvas() const;

    // An object given a rectangle moves from the Default layer to "UI", as objects made under a
    // canvas do; any other layer set before is kept.
    void awake() override;

private:
    Vec2 anchor_min_{0.5f, 0.5f};
    Vec2 anchor_max_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_position_{0, 0};
    Vec2 size_delta_{100, 100};
};

// The frame of any object in a canvas tree: a screen-level canvas spans its canvas, an object with
// a rectangle is placed in its parent's frame, an object without one shares its parent's.
RectFrame ui_frame_of(const GameObject& object);

}  // namespace zg
