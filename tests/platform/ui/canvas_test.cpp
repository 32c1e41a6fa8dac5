// Canvas scaling against the screen, and the coordinates the automation works in.
#include <cmath>

#include "ui_fixture.h"

using namespace zg;
using zg::testing::UiTest;

namespace {

struct ScaleCase {
    int screen_w, screen_h;
    float match;
    float scale;  // screen pixels per canvas unit
};

// Reference 1080 x 1920. Same aspect: every match gives the same scale; other aspects blend
// the width and height ratios geometrically.
const ScaleCase kScaleCases[] = {
    {1080, 1920, 0.0f, 1.0f},
    {1080, 1920, 1.0f, 1.0f},
    {540, 960, 0.5f, 0.5f},
    {1440, 2560, 0.0f, 4.0f / 3.0f},
    {1080, 2340, 0.0f, 1.0f},                          // tall phone, width fitted
    {1080, 2340, 1.0f, 2340.0f / 1920.0f},             // tall phone, height fitted
    {1080, 2340, 0.5f, std::sqrt(2340.0f / 1920.0f)},  // half way in log space
    {1536, 2048, 0.0f, 1536.0f / 1080.0f},             // tablet
    {1536, 2048, 1.0f, 2048.0f / 1920.0f},
    {1536, 2048, 0.25f, std::pow(1536.0f / 1080.0f, 0.75f) * std::pow(2048.0f / 1920.0f, 0.25f)},
};

TEST_F(UiTest, ScaleFactorFollowsTheScreenAndTheMatch) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(::testing::Message() << c.screen_w << "x" << c.screen_h << " match " << c.match);
        engine.set_screen_size(c.screen_w, c.screen_h);
        canvas->set_match_width_or_height(c.match);
        EXPECT_NEAR(canvas->scale_factor(), c.scale, 1e-5f);
        const Vec2 size = canvas->size();
        EXPECT_NEAR(size.x, c.screen_w / c.scale, 1e-2f);
        EXPECT_NEAR(size.y, c.screen_h / c.scale, 1e-2f);
        // Screen and canvas coordinates share the top-left origin: only the scale differs.
        const Vec2 screen(c.screen_w * 0.25f, c.screen_h * 0.75f);
        const Vec2 p = canvas->screen_to_canvas(screen);
        EXPECT_NEAR(p.x, size.x * 0.25f, 1e-2f);
        EXPECT_NEAR(p.y, size.y * 0.75f, 1e-2f);
        EXPECT_NEAR(glm::length(canvas->canvas_to_screen(p) - screen), 0.0f, 1e-3f);
    }
}

TEST_F(UiTest, DegenerateSizesScaleByOne) {
    EXPECT_EQ(Canvas::scale_factor_for({0, 1920}, {1080, 1920}, 0.5f), 1.0f);
    EXPECT_EQ(Canvas::scale_factor_for({1080, 1920}, {0, 0}, 0.5f), 1.0f);
}

TEST_F(UiTest, AutomationCoordinatesAreThoseOfTheBottomCanvas) {
    engine.set_screen_size(540, 1170);
    canvas->set_match_width_or_height(0.0f);  // 0.5 px per unit, 1080 x 2340 units
    Canvas* popup = make_canvas(engine, "Popups", 10);
    popup->set_match_width_or_height(1.0f);  // 1170 / 1920 px per unit
    EXPECT_EQ(ui().primary_canvas(), canvas);
    EXPECT_NEAR(ui().canvas_size().x, 1080.0f, 1e-3f);
    EXPECT_NEAR(ui().canvas_size().y, 2340.0f, 1e-2f);
    EXPECT_NEAR(ui().canvas_to_screen({1080, 2340}).x, 540.0f, 1e-3f);

    // A popup's rectangle, reported in the bottom canvas's units, lands on the same pixels.
    const UiRect in_popup{100, 200, 300, 400};
    const UiRect r = ui().to_primary_canvas(*popup, in_popup);
    const UiRect px = popup->canvas_to_screen(in_popup);
    EXPECT_NEAR(r.x * 0.5f, px.x, 1e-3f);
    EXPECT_NEAR(r.h * 0.5f, px.h, 1e-3f);

    // Without any canvas the default settings stand in.
    engine.destroy_immediate(&popup->game_object());
    engine.destroy_immediate(&root());
    EXPECT_EQ(ui().primary_canvas(), nullptr);
    EXPECT_NEAR(ui().canvas_size().x, 1080.0f, 1e-3f);
}

TEST_F(UiTest, CanvasesDrawBySortOrderThenHierarchy) {
    Canvas* top = make_canvas(engine, "Top", 5);
    Canvas* early = make_canvas(engine, "Early", -1);
    Canvas* tie = make_canvas(engine, "Tie", 0);  // same order as "Canvas", later in the scene
    GameObject* holder = engine.create("Holder");
    Canvas* nested_root = make_canvas(engine, "UnderHolder", 5, holder);  // a screen of its own
    make_canvas(engine, "Inner", 100, &top->game_object());               // part of "Top"
    Canvas* hidden = make_canvas(engine, "Hidden", 50);
    hidden->game_object().set_active(false);

    const std::vector<Canvas*> expected{early, canvas, tie, top, nested_root};
    EXPECT_EQ(ui().canvases_in_draw_order(), expected);
    top->set_sort_order(-5);
    EXPECT_EQ(ui().canvases_in_draw_order().front(), top);
}

}  // namespace
