// Rectangles placed by anchors, pivot, position and size, through nested parents and scales.
#include "ui_fixture.h"

using namespace zg;
using zg::testing::UiTest;

namespace {

void expect_rect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

class RectTest : public UiTest {
protected:
    RectTest() {
        // A panel filling the canvas less 40 at the sides, 100 at the bottom and 200 at the top.
        panel = make_rect(root(), "Panel");
        panel->stretch({40, 100}, {40, 200});
        // A button on the panel's bottom edge, 50 above it.
        button = make_rect(panel->game_object(), "Button", {300, 120});
        button->set_anchors({0.5f, 0}, {0.5f, 0});
        button->set_pivot({0.5f, 0});
        button->set_anchored_position({0, 50});
        // A label filling the button less 10 all round.
        label = make_rect(button->game_object(), "Label");
        label->stretch({10, 10}, {10, 10});
    }
    RectTransform* panel;
    RectTransform* button;
    RectTransform* label;
};

TEST_F(RectTest, NestedAnchoredAndStretchedRects) {
    expect_rect(root().get_component<RectTransform>()->canvas_rect(), {0, 0, 1080, 1920});
    expect_rect(panel->canvas_rect(), {40, 200, 1000, 1620});
    // The panel's bottom is at y 1820 (y down); the button's bottom 50 above it.
    expect_rect(button->canvas_rect(), {390, 1650, 300, 120});
    expect_rect(label->canvas_rect(), {400, 1660, 280, 100});
    EXPECT_NEAR(panel->size().x, 1000.0f, 1e-3f);
    EXPECT_NEAR(label->size().y, 100.0f, 1e-3f);

    // Stretched rectangles follow the parent; pinned ones keep their size.
    panel->stretch({0, 0}, {0, 0});
    expect_rect(button->canvas_rect(), {390, 1750, 300, 120});
    expect_rect(label->canvas_rect(), {400, 1760, 280, 100});
}

TEST_F(RectTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    // A popup scaled to 0.9 about its centre (540, 1010).
    panel->transform().set_local_scale({0.9f, 0.9f, 1});
    expect_rect(panel->canvas_rect(), {540 - 450, 1010 - 729, 900, 1458});
    // The button sits 50 * 0.9 above the scaled bottom and is 0.9 of its size.
    const float bottom = 1010 + 729 - 45;
    expect_rect(button->canvas_rect(), {540 - 135, bottom - 108, 270, 108});
    EXPECT_TRUE(button->contains_canvas_point({540, bottom - 1}));
    EXPECT_FALSE(button->contains_canvas_point({540 - 140, bottom - 1}));  // inside the unscaled one
}

TEST_F(RectTest, RotationTurnsAboutThePivot) {
    button->set_pivot({0.5f, 0.5f});
    button->set_anchored_position({0, 110});  // centre at (540, 1710)
    button->transform().set_local_euler_angles({0, 0, 90});
    expect_rect(button->canvas_rect(), {540 - 60, 1710 - 150, 120, 300});
    EXPECT_TRUE(button->contains_canvas_point({540, 1710 - 140}));
    EXPECT_FALSE(button->contains_canvas_point({540 - 140, 1710}));
    // Corners turn counter-clockwise on screen: the bottom-left corner goes to the bottom-right.
    const auto c = button->canvas_corners();
    EXPECT_NEAR(c[0].x, 600.0f, 1e-3f);
    EXPECT_NEAR(c[0].y, 1860.0f, 1e-3f);
}

TEST_F(RectTest, CornerAnchorsAndOffsets) {
    RectTransform* badge = make_rect(root(), "Badge", {80, 60});
    badge->place({1, 1}, {-20, -30}, {80, 60});  // top-right corner, inset 20 and 30
    expect_rect(badge->canvas_rect(), {1080 - 100, 30, 80, 60});

    // Offsets are the corners' distances from the anchor box; setting them moves only the edge.
    EXPECT_EQ(panel->offset_min(), Vec2(40, 100));
    EXPECT_EQ(panel->offset_max(), Vec2(-40, -200));
    panel->set_offset_max({-40, -300});
    expect_rect(panel->canvas_rect(), {40, 300, 1000, 1520});
    panel->set_offset_min({0, 0});
    expect_rect(panel->canvas_rect(), {0, 300, 1040, 1620});
}

TEST_F(RectTest, SetSizeKeepsTheAnchors) {
    label->set_size({100, 40});
    EXPECT_EQ(label->anchor_min(), Vec2(0, 0));
    EXPECT_EQ(label->anchor_max(), Vec2(1, 1));
    EXPECT_NEAR(label->canvas_rect().w, 100.0f, 1e-3f);
    EXPECT_NEAR(label->canvas_rect().h, 40.0f, 1e-3f);
    button->set_size({500, 200});
    EXPECT_EQ(button->size_delta(), Vec2(500, 200));
}

TEST_F(RectTest, PivotPositionCanBeSetInCanvasCoordinates) {
    panel->transform().set_local_scale({0.5f, 0.5f, 1});
    button->set_canvas_pivot_position({100, 300});
    EXPECT_NEAR(button->canvas_pivot_position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(button->canvas_pivot_position().y, 300.0f, 1e-3f);
}

TEST_F(RectTest, AnObjectWithoutARectSharesItsParentsFrame) {
    GameObject* group = engine.create("Group", &panel->game_object());
    RectTransform* inner = make_stretched_rect(*group, "Inner");
    expect_rect(inner->canvas_rect(), panel->canvas_rect());
    EXPECT_EQ(inner->parent_rect(), panel);
    EXPECT_EQ(inner->canvas(), canvas);
}

TEST_F(RectTest, RectanglesGoOnTheUiLayer) {
    GameObject* plain = engine.create("Plain", &root());
    plain->add_component<RectTransform>();
    EXPECT_EQ(plain->layer(), layers::UI);
    GameObject* chosen = engine.create("Chosen", &root());
    chosen->set_layer(layers::Water);
    chosen->add_component<RectTransform>();
    EXPECT_EQ(chosen->layer(), layers::Water);
    EXPECT_EQ(root().layer(), layers::UI);
}

}  // namespace
