// The UI drawn offscreen over a black frame (no camera) and checked pixel by pixel: sprites,
// fills, draw order, canvas scaling, button tints, icons, the joystick, the caret and batching.
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "render/ui/icon_table.h"
#include "ui_render_fixture.h"

namespace zg::ui_test {
namespace {

// Each test builds a small canvas through the UiRender helpers, renders it offscreen and samples
// single pixels or counts them in a box. Rectangles are placed in canvas units while samples and
// touches are in frame pixels, so with the default canvas each placed number is halved: a centre
// of 540, 960 is read at 270, 480. Queued input takes effect in engine.step, so a test that
// touches something queues, steps and then renders. The parameterised suites run one test body
// over a table of cases, whose types print themselves by name when a case fails.
constexpr Vec2 kCentre{540, 960};  // canvas centre; pixel (270, 480)
const Rgba8 kBlack{0, 0, 0, 255};
const Color kGreen{0.2f, 0.8f, 0.3f, 1};

// A 400 x 200 rectangle at the centre covers pixels x 170..369, y 430..529.
struct SpriteCase {
    const char* sprite;
    bool corner_drawn;  // its very corner pixel: drawn for a sharp rectangle, clear for a rounded one
};
// GoogleTest finds this through argument-dependent lookup, so a failing case is shown by its
// sprite name and not as raw bytes.
void PrintTo(const SpriteCase& c, std::ostream* os) { *os << '"' << c.sprite << '"'; }

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class UiSprites : public UiRender, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(UiSprites, PanelShowsItsColourInsideItsRectAndTheBackgroundOutside) {
    const SpriteCase& c = GetParam();
    add_image(add_canvas()->game_object(), kCentre, {400, 200}, kGreen, c.sprite);
    const FrameImage f = render();
    const Rgba8 green = Rgba8::from(kGreen);
    EXPECT_TRUE(near_color(f.pixel(270, 480), green, 0));
    // Mid-height is as far as possible from the corners, so this holds for the rounded sprites as
    // well as the sharp ones.
    EXPECT_TRUE(near_color(f.pixel(172, 480), green, 0)) << "just inside the left edge";
    // The points lie about five pixels beyond each edge, one on each side.
    for (auto [x, y] : {std::pair{165, 480}, {375, 480}, {270, 425}, {270, 535}})
        EXPECT_TRUE(near_color(f.pixel(x, y), kBlack, 0)) << x << ", " << y;
    // Tested both ways: the corner must equal the colour for a sharp sprite and must differ from
    // it for a rounded one.
    EXPECT_EQ(f.pixel(170, 430) == green, c.corner_drawn);
    if (!c.corner_drawn) {
        // Differing from green would also accept a half-covered edge pixel, so a rounded sprite
        // must leave the corner fully black.
        EXPECT_TRUE(near_color(f.pixel(170, 430), kBlack, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Sprites, UiSprites,
                         ::testing::Values(SpriteCase{"", true}, SpriteCase{"white", true},
                                           SpriteCase{"rounded", false}, SpriteCase{"panel", false},
                                           SpriteCase{"panel_round", false}, SpriteCase{"button", false},
                                           SpriteCase{"circle", false}));

// The red square is 100 pixels wide (x 220..319) over a white bar of 200. At x 270, half red over
// white gives 0.5 * 0 + 0.5 * 255 = 127.5 in green and blue, hence 128. At x 180 only the white is
// present and must be unchanged.
TEST_F(UiRender, ColourAlphaBlendsOverWhatIsBelow) {
    GameObject& canvas = add_canvas()->game_object();
    add_image(canvas, kCentre, {400, 200}, {1, 1, 1, 1});
    add_image(canvas, kCentre, {200, 200}, {1, 0, 0, 0.5f});
    const FrameImage f = render();
    EXPECT_TRUE(near_color(f.pixel(270, 480), {255, 128, 128, 255}));
    EXPECT_TRUE(near_color(f.pixel(180, 480), {255, 255, 255, 255}, 0));
}

// Filled images, white on black, 400 x 200 at the centre (pixels 170..369 x 430..529).
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Frame pixels, with y down, that must be white and black respectively. Either list may be
    // empty.
    std::vector<std::pair<int, int>> filled, empty;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class UiFills : public UiRender, public ::testing::WithParamInterface<FillCase> {};

// The samples stay at least five pixels from the dividing line of their fill, for example x 265
// and 275 around a split at 270, so the result does not hang on how the boundary pixels are
// rasterised.
TEST_P(UiFills, OnlyTheFilledPartIsDrawn) {
    const FillCase& c = GetParam();
    Image* image = add_image(add_canvas()->game_object(), kCentre, {400, 200}, Color::white());
    image->set_type(ImageType::Filled);
    image->set_fill_method(c.method);
    image->set_fill_origin(c.origin);
    image->set_fill_clockwise(c.clockwise);
    image->set_fill_amount(c.amount);
    const FrameImage f = render();
    for (auto [x, y] : c.filled)
        EXPECT_TRUE(near_color(f.pixel(x, y), {255, 255, 255, 255}, 0)) << "filled at " << x << ", " << y;
    for (auto [x, y] : c.empty) EXPECT_TRUE(near_color(f.pixel(x, y), kBlack, 0)) << "empty at " << x << ", " << y;
}

// Frame y grows downwards, so a fill from the bottom is expected at y 485 and 525, below the
// centre at 480. Radial samples take one point per quadrant around 270, 480: three quarters
// clockwise from the top pass through upper right, lower right and lower left, which leaves only
// the upper left point, 240, 455, empty.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiFills,
    ::testing::Values(
        FillCase{"HalfFromLeft",
                 FillMethod::Horizontal,
                 fill_origin::Left,
                 true,
                 0.5f,
                 {{175, 480}, {265, 480}},
                 {{275, 480}, {365, 480}}},
        FillCase{"HalfFromRight",
                 FillMethod::Horizontal,
                 fill_origin::Right,
                 true,
                 0.5f,
                 {{275, 480}, {365, 480}},
                 {{175, 480}, {265, 480}}},
        FillCase{"HalfFromBottom",
                 FillMethod::Vertical,
                 fill_origin::Bottom,
                 true,
                 0.5f,
                 {{270, 485}, {270, 525}},
                 {{270, 475}, {270, 435}}},
        FillCase{"HalfFromTop",
                 FillMethod::Vertical,
                 fill_origin::Top,
                 true,
                 0.5f,
                 {{270, 475}, {270, 435}},
                 {{270, 485}, {270, 525}}},
        // A clock hand from six o'clock: clockwise reaches nine first, counter-clockwise three.
        FillCase{"QuarterClockwiseFromBottom",
                 FillMethod::Radial360,
                 fill_origin::RadialBottom,
                 true,
                 0.25f,
                 {{240, 505}},
                 {{300, 505}, {240, 455}, {300, 455}}},
        FillCase{"QuarterAnticlockwiseFromBottom",
                 FillMethod::Radial360,
                 fill_origin::RadialBottom,
                 false,
                 0.25f,
                 {{300, 505}},
                 {{240, 505}, {240, 455}, {300, 455}}},
        FillCase{"ThreeQuartersClockwiseFromTop",
                 FillMethod::Radial360,
                 fill_origin::RadialTop,
                 true,
                 0.75f,
                 {{300, 455}, {300, 505}, {240, 505}},
                 {{240, 455}}},
        FillCase{
            "Nothing", FillMethod::Radial360, fill_origin::RadialBottom, true, 0.0f, {}, {{270, 480}, {240, 505}}}));

// What is drawn later covers what is drawn before it, in the hit test's order.
struct OrderCase {
    const char* name;
    // Fills the engine with the scene. It runs inside the test body, because no engine exists yet
    // when the table is made.
    std::function<void(UiRender&, Engine&)> build;
    // The colour expected at the centre pixel, which the competing rectangles all cover.
    Color top;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// The using declaration makes the protected add_image public, since the builders in the table are
// plain lambdas and not members of the fixture.
class UiOrder : public UiRender, public ::testing::WithParamInterface<OrderCase> {
public:
    using UiRender::add_image;
};

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

INSTANTIATE_TEST_SUITE_P(
    Order, UiOrder,
    ::testing::Values(
        OrderCase{"LaterSiblingOnTop",
                  [](UiRender&, Engine& e) {
                      GameObject& c = make_canvas(e, "c")->game_object();
                      UiOrder::add_image(c, kCentre, {300, 300}, kRed);
                      UiOrder::add_image(c, kCentre, {200, 200}, kGreen);
                  },
                  kGreen},
        OrderCase{"ChildOverItsParent",
                  [](UiRender&, Engine& e) {
                      GameObject& c = make_canvas(e, "c")->game_object();
                      Image* parent = UiOrder::add_image(c, kCentre, {300, 300}, kRed);
                      // A child is placed in its parent's coordinates, from the parent's top-left
                      // corner. 150, 150 is the middle of the 300 x 300 parent, so the child lands
                      // on the canvas centre.
                      UiOrder::add_image(parent->game_object(), {150, 150}, {100, 100}, kBlue);
                  },
                  kBlue},
        OrderCase{"LaterSiblingOverAnEarlierOnesChild",
                  [](UiRender&, Engine& e) {
                      GameObject& c = make_canvas(e, "c")->game_object();
                      Image* first = UiOrder::add_image(c, kCentre, {300, 300}, kRed);
                      UiOrder::add_image(first->game_object(), {150, 150}, {100, 100}, kBlue);
                      // Expected order is red, its blue child, then green: a whole subtree is
                      // drawn before the next sibling. Drawing level by level would leave blue on
                      // top.
                      UiOrder::add_image(c, kCentre, {200, 200}, kGreen);
                  },
                  kGreen},
        OrderCase{"HigherSortOrderOnTopThoughMadeFirst",
                  [](UiRender&, Engine& e) {
                      // Made first but with the higher order. If creation order decided, the
                      // larger green square would hide this one completely.
                      UiOrder::add_image(make_canvas(e, "top", 5)->game_object(), kCentre, {200, 200}, kRed);
                      UiOrder::add_image(make_canvas(e, "bottom", 0)->game_object(), kCentre, {300, 300}, kGreen);
                  },
                  kRed},
        OrderCase{"EqualSortOrderInHierarchyOrder",
                  [](UiRender&, Engine& e) {
                      // Neither canvas is given a sort order, so they tie and the one made later
                      // must cover the earlier.
                      UiOrder::add_image(make_canvas(e, "first")->game_object(), kCentre, {300, 300}, kRed);
                      UiOrder::add_image(make_canvas(e, "second")->game_object(), kCentre, {200, 200}, kBlue);
                  },
                  kBlue}));

TEST_P(UiOrder, TheLastDrawnShowsOnTop) {
    GetParam().build(*this, engine);
    EXPECT_TRUE(near_color(render().pixel(270, 480), Rgba8::from(GetParam().top), 0));
}

// The three images are each hidden by a different means: a disabled component, an inactive object
// and zero alpha. The count spans the whole frame, so one stray pixel from any of them fails the
// test.
TEST_F(UiRender, HiddenObjectsAndDisabledGraphicsAreNotDrawn) {
    GameObject& canvas = add_canvas()->game_object();
    add_image(canvas, kCentre, {300, 300}, kRed)->set_enabled(false);
    add_image(canvas, kCentre, {200, 200}, kBlue)->game_object().set_active(false);
    add_image(canvas, kCentre, {100, 100}, {0, 1, 0, 0});  // clear: blocks touches, shows nothing
    EXPECT_EQ(count_pixels(render(), {0, 0, kWidth, kHeight}, true, not_black), 0);
}

// A rectangle pinned to the canvas's top-left corner, 200 canvas units square, spans
// 200 x scale pixels whatever the reference resolution and match.
struct ScaleCase {
    Vec2 reference;
    float match;
};

class UiScaling : public UiRender, public ::testing::WithParamInterface<ScaleCase> {};

// At a scale of 0.5 the square is 100 pixels wide: pixel 99, 99 must be white, and 101 must be
// black along both axes. The match setting matters where the reference has another aspect ratio
// than the frame: for 1080 x 1080 the width ratio is 0.5 and the height ratio about 0.89, while
// for 720 x 1280 both are 0.75.
TEST_P(UiScaling, CanvasUnitsMapToPixelsByTheScaleFactor) {
    Canvas* canvas = add_canvas();
    canvas->set_reference_resolution(GetParam().reference);
    canvas->set_match_width_or_height(GetParam().match);
    // Made directly, because add_image would place the rectangle by its centre and this one has to
    // hang from its corner.
    Image* image = make_image(canvas->game_object(), "corner", {200, 200}, {}, Color::white());
    RectTransform* r = image->get_component<RectTransform>();
    r->set_anchors({0, 1}, {0, 1});
    // With y up in anchor space, 0, 1 is the top left. Pivot and anchors share that corner, so the
    // rectangle extends right and down from it at any scale.
    r->set_pivot({0, 1});
    const float scale = Canvas::scale_factor_for({kWidth, kHeight}, GetParam().reference, GetParam().match);
    // Confirms that the canvas in the scene uses the same factor as the static function before
    // pixel positions are derived from it.
    ASSERT_FLOAT_EQ(canvas->scale_factor(), scale);
    const int edge = int(std::lround(200 * scale));
    const FrameImage f = render();
    EXPECT_TRUE(near_color(f.pixel(edge - 1, edge - 1), {255, 255, 255, 255}, 0)) << "edge " << edge;
    // The pixel at the edge itself is not sampled, since 200 * scale may be fractional and end
    // inside it.
    EXPECT_TRUE(near_color(f.pixel(edge + 1, 0), kBlack, 0));
    EXPECT_TRUE(near_color(f.pixel(0, edge + 1), kBlack, 0));
}

INSTANTIATE_TEST_SUITE_P(Scaling, UiScaling,
                         ::testing::Values(ScaleCase{{1080, 1920}, 0}, ScaleCase{{720, 1280}, 1},
                                           ScaleCase{{1080, 1080}, 0.5f}, ScaleCase{{1080, 1920}, 1}));

// Unrotated, the bar covers x 170..369 and y 455..504. Turned upright it covers x 245..294 and y
// 380..579, so 270, 400 is white only after the turn and 350, 480 only before it.
TEST_F(UiRender, ScaleAndRotationTurnAboutThePivot) {
    GameObject& canvas = add_canvas()->game_object();
    Image* bar = add_image(canvas, kCentre, {400, 100}, Color::white());  // 200 x 50 pixels
    bar->transform().set_local_euler_angles({0, 0, 90});
    FrameImage f = render();
    EXPECT_TRUE(near_color(f.pixel(270, 400), {255, 255, 255, 255}, 0)) << "turned upright";
    EXPECT_TRUE(near_color(f.pixel(350, 480), kBlack, 0));
    // The rotation is undone first so that the scale is tested alone. Half size spans x 220..319,
    // which contains 310 but not 330.
    bar->transform().set_local_euler_angles({0, 0, 0});
    bar->transform().set_local_scale({0.5f, 0.5f, 1});
    f = render();
    EXPECT_TRUE(near_color(f.pixel(310, 480), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(near_color(f.pixel(330, 480), kBlack, 0)) << "half as wide about the centre";
}

TEST_F(UiRender, ButtonImageTakesTheTintOfItsState) {
    Button* button = make_button(add_canvas()->game_object(), "button");
    place(*button, kCentre);
    EXPECT_TRUE(near_color(render().pixel(270, 480), {255, 255, 255, 255}, 0));

    // Touches are given in frame pixels, so this is the middle of the button placed at kCentre.
    engine.input().queue_press({270, 480});
    engine.step(1.0 / 60);
    // Without this check, a press that missed the button would show up only as a wrong colour
    // below.
    ASSERT_TRUE(button->pressed());
    EXPECT_TRUE(near_color(render().pixel(270, 480), Rgba8::from({0.78f, 0.78f, 0.78f, 1})));

    engine.input().queue_release();
    engine.step(1.0 / 60);
    // Released first, so the disabled tint is not mixed up with a press in progress. No step
    // follows, so the new state has to show in the very next render.
    button->set_interactable(false);
    // Grey at half alpha over black.
    EXPECT_TRUE(near_color(render().pixel(270, 480), Rgba8::from({0.39f, 0.39f, 0.39f, 1}), 1));
}

// Every built-in icon draws inside its rectangle (200 units: pixels 220..319 x 430..529) and
// nothing outside it.
class UiIcons : public UiRender, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(UiIcons, IconDrawsInsideItsRectOnly) {
    add_image(add_canvas()->game_object(), kCentre, {200, 200}, Color::white(), std::string(GetParam()));
    const FrameImage f = render();
    const PixelBox box{220, 430, 320, 530};
    // The rectangle has 100 x 100 = 10000 pixels. An icon must light more than an eighth of them,
    // 1250, so that a nearly blank one fails.
    EXPECT_GT(count_pixels(f, box, true, not_black), 100 * 100 / 8);
    EXPECT_LT(count_pixels(f, box, true, not_black), 100 * 100) << "an icon is not a square";
    EXPECT_EQ(count_pixels(f, box, false, not_black), 0);
}

// Names come from the sprite table, so an icon added there gets a test without a change here. The
// views do not copy the names, which must therefore outlive the registered tests.
std::vector<std::string_view> icon_names() {
    std::vector<std::string_view> names;
    for (const SpriteLook& s : sprite_table())
        if (s.kind == SpriteKind::Icon) names.push_back(s.name);
    return names;
}

// Icon names become part of the test names, so they must be unique and use only letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Icons, UiIcons, ::testing::ValuesIn(icon_names()),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(UiRender, IconsHaveTheirOwnColoursTimesTheImageColour) {
    GameObject& canvas = add_canvas()->game_object();
    add_image(canvas, {300, 960}, {200, 200}, Color::white(), "coin");
    add_image(canvas, {700, 960}, {200, 200}, {0.5f, 0.5f, 0.5f, 1}, "coin");
    const FrameImage f = render();
    // Both samples are the centres of equally large icons, hence the same point of the artwork,
    // and differ only by the image colour.
    const Rgba8 gold = f.pixel(150, 480), grey = f.pixel(350, 480);
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 150);
    EXPECT_LT(gold.b, 120);
    EXPECT_NEAR(grey.r, gold.r / 2, 2);
    EXPECT_NEAR(grey.g, gold.g / 2, 2);
}

TEST_F(UiRender, UnknownSpriteDrawsAPlainRectangleAndIsLoggedOnce) {
    std::vector<std::string> lines;
    // The sink is a plain function pointer, so the lambda captures nothing and receives the vector
    // through the user pointer.
    set_log_sink([](LogLevel, std::string_view text,
                    void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(text); },
                 &lines);
    add_image(add_canvas()->game_object(), kCentre, {400, 200}, kGreen, "no_such_sprite");
    // The first frame is discarded: rendering twice is what shows that the message is not
    // repeated.
    render();
    const FrameImage f = render();
    // The sink is removed before the assertions, because a failing ASSERT returns early and would
    // leave it pointing at a destroyed vector.
    set_log_sink(nullptr, nullptr);
    EXPECT_TRUE(near_color(f.pixel(170, 430), Rgba8::from(kGreen), 0));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_sprite"), std::string::npos);
}

TEST_F(UiRender, JoystickIsDrawnWhereItIsTouchedOnlyWhileTouched) {
    make_joystick(add_canvas()->game_object(), "stick");
    const PixelBox all{0, 0, kWidth, kHeight};
    EXPECT_EQ(count_pixels(render(), all, true, not_black), 0) << "untouched";

    // The radius is 150 canvas units, 75 pixels: the ring runs about 67 pixels from the base.
    engine.input().queue_press({200, 700});
    engine.step(1.0 / 60);
    FrameImage f = render();
    EXPECT_TRUE(not_black(f.pixel(200, 700))) << "knob under the finger";
    EXPECT_TRUE(not_black(f.pixel(267, 700))) << "ring";
    // The box reaches 80 pixels from the touch on every side, the 75 pixel radius and a small
    // margin. Nothing may be drawn beyond it.
    EXPECT_EQ(count_pixels(f, {120, 620, 281, 781}, false, not_black), 0);

    // A move of 60 pixels stays within the 75 pixel radius, so the knob can sit exactly under the
    // finger while the base remains at 200, 700.
    engine.input().queue_move({260, 700});
    engine.step(1.0 / 60);
    f = render();
    EXPECT_TRUE(not_black(f.pixel(260, 700))) << "knob followed the finger";
    EXPECT_FALSE(not_black(f.pixel(200, 700))) << "the base keeps only its ring";

    engine.input().queue_release();
    engine.step(1.0 / 60);
    EXPECT_EQ(count_pixels(render(), all, true, not_black), 0) << "released";
}

TEST_F(UiRender, FocusedFieldShowsABlinkingCaretAfterItsText) {
    // 600 x 100 units at the centre: pixels 120..419 x 455..504, its text inset 10 pixels.
    InputField* field = make_input_field(add_canvas()->game_object(), "name", "");
    place(*field, kCentre);
    const auto dark = [](Rgba8 c) { return c.r < 60; };
    // Kept as the reference for the frame without a caret.
    const FrameImage unfocused = render();
    field->focus();
    ASSERT_TRUE(field->focused());
    const FrameImage shown = render();
    // The text starts at 120 + 10 = 130, so this narrow strip holds the caret and the next check
    // requires the rest of the field to have no dark pixel.
    EXPECT_GT(count_pixels(shown, {129, 458, 136, 502}, true, dark), 15) << "a line-tall caret where the text starts";
    EXPECT_EQ(count_pixels(shown, {136, 456, 419, 504}, true, dark), 0);

    for (int i = 0; i < 32; ++i) engine.step(1.0 / 60);  // 0.53 s on: hidden
    // The entire frame is compared, so focus may leave no trace other than the caret.
    EXPECT_EQ(render().rgba, unfocused.rgba);

    for (int i = 0; i < 32; ++i) engine.step(1.0 / 60);  // shown again
    field->set_text("abc");
    const FrameImage typed = render();
    field->end_edit();
    // Ending the edit removes the caret but keeps the text, so the pixels that differ between
    // these two frames are those of the caret.
    const FrameImage committed = render();
    int before = 0, after = 0;
    for (int y = 456; y < 504; ++y)
        for (int x = 121; x < 419; ++x)
            if (!(typed.pixel(x, y) == committed.pixel(x, y))) ++(x < 150 ? before : after);
    EXPECT_EQ(before, 0) << "the caret left the start";
    EXPECT_GT(after, 15) << "and follows the text";
}

// Plain and rounded panels, text and two icons are interleaved, so a batch that broke on a change
// of sprite or between text and image would give more than one call. The second canvas then adds
// exactly one.
TEST_F(UiRender, AScreenOfPanelsTextsAndIconsIsOneDrawCallPerCanvas) {
    GameObject& canvas = add_canvas()->game_object();
    for (int i = 0; i < 10; ++i) {
        add_image(canvas, {200 + 60.0f * i, 300 + 100.0f * i}, {300, 120}, kGreen, i % 2 ? "panel" : "");
        add_text(canvas, {200 + 60.0f * i, 300 + 100.0f * i}, {300, 120}, "Level " + std::to_string(i), 40,
                 Color::white());
        add_image(canvas, {100, 300 + 100.0f * i}, {80, 80}, Color::white(), i % 3 ? "coin" : "gem");
    }
    render();
    EXPECT_EQ(renderer().stats().draw_calls, 1u);
    add_image(add_canvas(1)->game_object(), kCentre, {100, 100}, kRed, "star");
    render();
    EXPECT_EQ(renderer().stats().draw_calls, 2u);
}

}  // namespace
}  // namespace zg::ui_test
