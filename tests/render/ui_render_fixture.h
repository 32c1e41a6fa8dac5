#pragma once
// The offscreen fixture with a UI: canvases on the 540 x 960 target (the default 1080 x 1920
// canvas, half a pixel per canvas unit) and small builders that place rectangles by their centre
// in canvas coordinates, so a test reads like the screen it draws.
#include <functional>
#include <string>

#include "offscreen_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

// Outside zg::test, whose Image is the read-back frame.
namespace zg::ui_test {

using test::near_color;

class UiRender : public test::OffscreenRender {
protected:
    static constexpr float kPixelsPerUnit = 0.5f;

    Canvas* add_canvas(int sort_order = 0) { return make_canvas(engine, "Canvas", sort_order); }

    // Placed by its centre in the parent's coordinates (top-left origin, y down).
    static RectTransform* place(Component& c, Vec2 centre) {
        RectTransform* r = c.get_component<RectTransform>();
        r->set_anchors({0, 1}, {0, 1});
        r->set_anchored_position({centre.x, -centre.y});
        return r;
    }
    static Image* add_image(GameObject& parent, Vec2 centre, Vec2 size, const Color& color, std::string sprite = {}) {
        Image* image = make_image(parent, "image", size, std::move(sprite), color);
        place(*image, centre);
        return image;
    }
    static Text* add_text(GameObject& parent, Vec2 centre, Vec2 size, std::string text, float font_size,
                          const Color& color) {
        Text* t = make_text(parent, "text", std::move(text), size, font_size);
        t->set_color(color);
        place(*t, centre);
        return t;
    }

    // The pixel under a canvas point of the default canvas.
    static Rgba8 at(const FrameImage& frame, Vec2 canvas_point) {
        return frame.pixel(int(canvas_point.x * kPixelsPerUnit), int(canvas_point.y * kPixelsPerUnit));
    }
};

// Pixel bounds, half-open: x in [x0, x1), y in [y0, y1).
struct PixelBox {
    int x0, y0, x1, y1;
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Pixels for which `pick` holds, inside `box` or, with `inside` false, everywhere else.
inline int count_pixels(const FrameImage& f, const PixelBox& box, bool inside, const std::function<bool(Rgba8)>& pick) {
    int n = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (box.contains(x, y) == inside && pick(f.pixel(x, y))) ++n;
    return n;
}

inline bool not_black(Rgba8 c) { return c.r | c.g | c.b; }

}  // namespace zg::ui_test
