// Line renderers drawn offscreen: a strip through the points in their colours and widths, the
// scrolling dash pattern, lines in local space, and the lines that must not show.
#include "offscreen_fixture.h"
#include "platform/anim/line_renderer.h"

namespace zg::test {
namespace {

// Draws line renderers into an offscreen frame and checks the pixels read back. A test adds lines
// through the fixture, sets their style and renders, then mostly projects world points with the
// same camera to learn which pixels to look at. Anything but the clear blue counts as drawn. Ways
// of hiding a line sit in a table that one parameterised test runs through.
const Rgba8 kBlue{0, 0, 255, 255};

// An exact match, so a pixel only faintly tinted by a line already counts as drawn. It relies on
// the camera's default clear colour being this same blue.
bool background(const Rgba8& p) { return p == kBlue; }

// Rows of column x that are not background.
int thickness_at(const Image& frame, int x) {
    int n = 0;
    // Each drawn row adds 1 over the whole column, so the sum is a line's width only where that
    // line runs level and alone.
    for (int y = 0; y < frame.height; ++y) n += !background(frame.pixel(x, y));
    return n;
}

class LineRender : public OffscreenRender {
protected:
    LineRenderer* add_line(std::initializer_list<Vec3> points, float width = 0.3f, const Color& color = {1, 1, 0, 1}) {
        LineRenderer* l = engine.create("line")->add_component<LineRenderer>();
        l->set_positions(std::vector<Vec3>(points));
        l->set_width(width, width);
        l->set_color(color);
        return l;
    }
    Camera* camera = nullptr;
    void SetUp() override {
        // A skip or fatal failure in here returns only from the base set-up, so the camera is
        // still added. That needs the engine but no window, and googletest then leaves the test
        // body out.
        OffscreenRender::SetUp();
        camera = add_camera();
    }
};

TEST_F(LineRender, ALineColoursThePixelsAlongItAndNoOthers) {
    const Vec3 a{-2.5f, -2, 0}, b{2.5f, 2, 0};
    add_line({a, b});
    const Image frame = render();
    for (float t : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
        const Vec3 s = camera->world_to_screen_point(math::lerp(a, b, t));
        EXPECT_TRUE(near_color(frame.pixel(int(s.x), int(s.y)), {255, 255, 0, 255}, 2)) << t;
    }
    // Half a unit beside the line (it is 0.3 wide), and beyond its ends.
    const Vec3 beside = camera->world_to_screen_point({0, 0.6f, 0});
    EXPECT_TRUE(background(frame.pixel(int(beside.x), int(beside.y))));
    // On the line's own course, since 2.4 / 3 = 2 / 2.5, but about 0.64 units past b, so a strip
    // drawn too long would colour it.
    const Vec3 beyond = camera->world_to_screen_point({3.0f, 2.4f, 0});
    EXPECT_TRUE(background(frame.pixel(int(beyond.x), int(beyond.y))));
}

TEST_F(LineRender, WidthAndColourRunFromStartToEnd) {
    LineRenderer* l = add_line({{-3, 0, 0}, {3, 0, 0}});
    l->set_width(0.1f, 0.8f);
    l->set_colors({1, 0, 0, 1}, {0, 1, 0, 1});
    const Image frame = render();
    // Half a unit in from either end of this 6 unit line is t = 0.083 or 0.917, so the width 0.1 +
    // 0.7 * t is 0.158 or 0.742 units.
    const int near_start = int(camera->world_to_screen_point({-2.5f, 0, 0}).x);
    const int near_end = int(camera->world_to_screen_point({2.5f, 0, 0}).x);
    // 83 pixels a unit at 10 units away.
    EXPECT_NEAR(thickness_at(frame, near_start), 0.158f * 83.1f, 4);
    EXPECT_NEAR(thickness_at(frame, near_end), 0.742f * 83.1f, 4);
    const Rgba8 start = frame.pixel(near_start, 480), end = frame.pixel(near_end, 480);
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.g, 60);
    EXPECT_GT(end.g, 200);
    EXPECT_LT(end.r, 60);
}

TEST_F(LineRender, DashesScrollWithTheTextureOffset) {
    LineRenderer* l = add_line({{-3, 0, 0}, {3, 0, 0}});
    l->set_texture("Dashed");
    l->set_texture_scale({6, 1});  // a dash and a gap every unit
    const auto drawn_at = [&](float x) {
        const Image frame = render();
        const Vec3 s = camera->world_to_screen_point({x, 0, 0});
        return !background(frame.pixel(int(s.x), int(s.y)));
    };
    // The first half of every repeat is drawn: x = -2.75 (a quarter in) yes, -2.25 no.
    EXPECT_TRUE(drawn_at(-2.75f));
    EXPECT_FALSE(drawn_at(-2.25f));
    EXPECT_TRUE(drawn_at(0.25f));
    // Half a repeat moves x = -2.75 from 0.25 to 0.75 of its repeat, into the gap, and x = -2.25
    // from 0.75 to 1.25, into the next dash.
    l->set_texture_offset({0.5f, 0});
    EXPECT_FALSE(drawn_at(-2.75f));
    EXPECT_TRUE(drawn_at(-2.25f));
}

TEST_F(LineRender, LocalPointsFollowTheirObject) {
    LineRenderer* l = add_line({{0, 0, 0}, {2, 0, 0}});
    l->set_use_world_space(false);
    l->transform().set_position({-1, 2, 0});
    l->transform().set_euler_angles({0, 0, 90});  // local +X turns to world +Y
    const Image frame = render();
    const Vec3 on = camera->world_to_screen_point({-1, 3, 0});
    // The middle of the line if the object's turn were ignored, as it would then run level from x
    // = -1 to 1.
    const Vec3 off = camera->world_to_screen_point({0, 2, 0});
    EXPECT_FALSE(background(frame.pixel(int(on.x), int(on.y))));
    EXPECT_TRUE(background(frame.pixel(int(off.x), int(off.y))));
}

TEST_F(LineRender, BeamsAreBrightestAlongTheirCore) {
    LineRenderer* l = add_line({{-3, 0, 0}, {3, 0, 0}}, 0.8f, {0.2f, 0.6f, 1.0f, 1});
    l->set_texture("laser");
    const Image frame = render();
    const int x = int(camera->world_to_screen_point({0.3f, 0, 0}).x);
    // The strip is about 66 pixels wide, so 28 rows off centre is still inside it. Blue is left
    // out of the sums because the background is full blue too.
    const Rgba8 core = frame.pixel(x, 480), edge = frame.pixel(x, 480 + 28);
    EXPECT_GT(int(core.r) + core.g, int(edge.r) + edge.g + 60);
}

struct HiddenLine {
    const char* name;
    void (*hide)(LineRenderer&, Camera&);
};
void PrintTo(const HiddenLine& c, std::ostream* os) { *os << c.name; }

const HiddenLine kHiddenLines[] = {
    {"disabled", [](LineRenderer& l, Camera&) { l.set_enabled(false); }},
    {"object inactive", [](LineRenderer& l, Camera&) { l.game_object().set_active(false); }},
    {"one point", [](LineRenderer& l, Camera&) { l.set_position_count(1); }},
    {"layer not in the culling mask",
     [](LineRenderer& l, Camera& c) {
         l.game_object().set_layer(layers::UI);
         c.set_culling_mask(layers::All & ~layers::bit(layers::UI));
     }},
    {"behind the camera",
     [](LineRenderer& l, Camera&) {
         l.set_positions(std::vector<Vec3>{{-3, 0, -20}, {3, 0, -20}});
     }},
};

class HiddenLineRender : public LineRender, public ::testing::WithParamInterface<HiddenLine> {};

TEST_P(HiddenLineRender, LeavesTheBackground) {
    LineRenderer* l = add_line({{-3, 0, 0}, {3, 0, 0}});
    // Without this check a line that never showed would pass every case.
    ASSERT_FALSE(background(render().pixel(270, 480)));
    GetParam().hide(*l, *camera);
    EXPECT_EQ(thickness_at(render(), 270), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenLineRender, ::testing::ValuesIn(kHiddenLines), [](const auto& info) {
    std::string n = info.param.name;
    // Googletest allows no spaces in a parameterised test's name.
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

}  // namespace
}  // namespace zg::test
