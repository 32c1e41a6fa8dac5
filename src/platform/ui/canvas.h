#pragma once
// A screen of UI: the root of a tree of rectangles drawn over the 3D scene. It scales with the
// screen like a phone engine's "scale with screen size" canvas: the canvas keeps a reference
// resolution, and a match of 0 fits its width to the screen, 1 its height, values between blend
// the two in log space. Canvas units are screen pixels divided by scale_factor().
//
// Several canvases draw in sort_order (higher on top; ties in hierarchy order). Only a canvas with
// no canvas above it is a screen of its own; a canvas inside another is an ordinary rectangle of
// its parent's tree. Like rectangles, a canvas moves its object from the Default layer to "UI".
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/rect_frame.h"

namespace zg {

class Canvas : public Component {
public:
    static constexpr Vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};
    // Matches the phone engine's default: the reference width fits the screen.
    static constexpr float kDefaultMatch = 0.0f;

    // 2^lerp(log2(screen_w / ref_w), log2(screen_h / ref_h), match); 1 for degenerate sizes.
    static float scale_factor_for(Vec2 screen_size, Vec2 reference_resolution, float match);

    Vec2 reference_resolution() const { return reference_resolution_; }
    void set_reference_resolution(Vec2 r) { reference_resolution_ = r; }
    float match_width_or_height() const { return match_; }
    void set_match_width_or_height(float m) { match_ = math::clamp01(m); }
    int sort_order() const { return sort_order_; }
    void set_sort_order(int order) { sort_order_ = order; }

    // Screen pixels per canvas unit, for the engine's current screen size.
    float scale_factor() const;
    // Canvas units the screen spans.
    Vec2 size() const;
    // Screen pixels (top-left, y down) to canvas coordinates (top-left, y down) and back.
    Vec2 screen_to_canvas(Vec2 screen) const { return screen / scale_factor(); }
    Vec2 canvas_to_screen(Vec2 canvas) const { return canvas * scale_factor(); }
    UiRect canvas_to_screen(const UiRect& r) const;

    // No canvas on any object above this one.
    bool is_root() const;
    RectFrame root_frame() const { return RectFrame::canvas(size()); }

    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    Vec2 reference_resolution_ = kDefaultReferenceResolution;
    float match_ = kDefaultMatch;
    int sort_order_ = 0;
};

// The screen-level canvas an object is drawn on (the top-most canvas at or above it), or nullptr.
Canvas* root_canvas_of(const GameObject& object);

}  // namespace zg
