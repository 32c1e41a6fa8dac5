// Texts drawn offscreen: ink of the text's colour inside its rectangle and none outside, the
// nine alignments seen in pixels, weight, alpha, characters beyond ASCII, turned text.
#include "ui_render_fixture.h"

namespace zg::ui_test {
namespace {

// In canvas units, two to a pixel here: (540, 960) lands on pixel (270, 480), the middle of kBox.
constexpr Vec2 kCentre{540, 960};

// 800 x 400 units at the centre: pixels 70..469 x 380..579.
constexpr PixelBox kBox{70, 380, 470, 580};

// What a drawn frame shows of its text. With no ink at all the bounds keep their inverted start
// values, so check count before trusting the bounds or the centres.
struct Ink {
    int count = 0;
    long mass = 0;                                     // brightness summed: kept when glyphs are resampled turned
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // bounds, inclusive
    // Centre in pixel indices, both ends counted: ink on columns 10..13 gives 11.5.
    float cx() const { return 0.5f * float(x0 + x1); }
    float cy() const { return 0.5f * float(y0 + y1); }
};

// Scans the whole frame and not just kBox, so ink that strays outside the rectangle widens the
// bounds and shows up in the tests.
Ink ink_of(const FrameImage& f) {
    Ink ink;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (not_black(f.pixel(x, y))) {
                ++ink.count;
                // Red stands in for brightness, which holds for the white text whose masses are
                // compared. Soft edge pixels add only their share.
                ink.mass += f.pixel(x, y).r;
                ink.x0 = std::min(ink.x0, x);
                ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y);
                ink.y1 = std::max(ink.y1, y);
            }
    return ink;
}

using UiTextRender = UiRender;

TEST_F(UiTextRender, TextInksItsColourInsideItsRectOnly) {
    add_text(add_canvas()->game_object(), kCentre, {800, 400}, "Hello, world", 80, {1, 0, 0, 1});
    const FrameImage f = render();
    EXPECT_GT(count_pixels(f, kBox, true, [](Rgba8 c) { return c.r == 255 && c.g == 0 && c.b == 0; }), 200)
        << "solid text-coloured pixels inside";
    EXPECT_EQ(count_pixels(f, kBox, false, not_black), 0) << "nothing outside";
    // The background is black, so pure red blended over it at any coverage leaves green and blue
    // at zero.
    EXPECT_EQ(count_pixels(f, kBox, true, [](Rgba8 c) { return c.g > 0 || c.b > 0; }), 0)
        << "edges are the colour, fading";
}

// "Hi" of one 60-unit line (30 pixels) in the 800 x 400 box, in each alignment: its ink sits at
// the side the alignment names.
class UiTextAlignment : public UiRender, public ::testing::WithParamInterface<TextAlignment> {};

TEST_P(UiTextAlignment, InkSitsWhereTheAlignmentSays) {
    Text* t = add_text(add_canvas()->game_object(), kCentre, {800, 400}, "Hi", 60, Color::white());
    t->set_alignment(GetParam());
    const Ink ink = ink_of(render());
    // Stops here on an empty picture, whose bounds would make the checks below meaningless.
    ASSERT_GT(ink.count, 0);
    // Relies on the enum running row by row from zero: MiddleRight is 5, which gives column 2 and
    // row 1.
    const int column = int(GetParam()) % 3, row = int(GetParam()) / 3;
    // kBox's far edges are exclusive and the ink's bounds inclusive, hence the - 1: the centre is
    // (269.5, 479.5).
    const float box_cx = 0.5f * float(kBox.x0 + kBox.x1 - 1), box_cy = 0.5f * float(kBox.y0 + kBox.y1 - 1);
    switch (column) {
        case 0: EXPECT_LE(ink.x0 - kBox.x0, 6); break;
        case 1: EXPECT_NEAR(ink.cx(), box_cx, 2.0f); break;
        // The last column inside the box is 469, so ink ending at 465 leaves a gap of 4.
        default: EXPECT_LE(kBox.x1 - 1 - ink.x1, 6); break;
    }
    // The line is 30 pixels: capitals start about 6 below its top, the baseline is about 7 above its bottom.
    switch (row) {
        case 0: EXPECT_LE(ink.y0 - kBox.y0, 9); break;
        case 1: EXPECT_NEAR(ink.cy(), box_cy, 4.0f); break;
        default: EXPECT_LE(kBox.y1 - 1 - ink.y1, 9); break;
    }
    // Ink as tall as the 30-pixel line or taller would mean that "Hi" was broken over two lines.
    EXPECT_LT(ink.y1 - ink.y0, 30);
}

INSTANTIATE_TEST_SUITE_P(Alignments, UiTextAlignment,
                         ::testing::Values(TextAlignment::UpperLeft, TextAlignment::UpperCenter,
                                           TextAlignment::UpperRight, TextAlignment::MiddleLeft,
                                           TextAlignment::MiddleCenter, TextAlignment::MiddleRight,
                                           TextAlignment::LowerLeft, TextAlignment::LowerCenter,
                                           TextAlignment::LowerRight));

TEST_F(UiTextRender, BoldInksMoreThanRegular) {
    Text* t = add_text(add_canvas()->game_object(), kCentre, {800, 400}, "Bold and regular", 60, Color::white());
    const int regular = ink_of(render()).count;
    // The same Text is drawn again, so the change has to reach a text that has already been
    // rendered once.
    t->set_bold(true);
    const int bold = ink_of(render()).count;
    // At least a fifth more, in whole numbers: 1000 regular pixels ask for more than 1200 bold
    // ones.
    EXPECT_GT(bold, regular * 6 / 5);
}

TEST_F(UiTextRender, AlphaFadesTheText) {
    add_text(add_canvas()->game_object(), kCentre, {800, 400}, "Faded", 80, {1, 1, 1, 0.5f});
    const FrameImage f = render();
    int brightest = 0;
    for (int y = kBox.y0; y < kBox.y1; ++y)
        for (int x = kBox.x0; x < kBox.x1; ++x) brightest = std::max<int>(brightest, f.pixel(x, y).r);
    // Only fully covered pixels reach the text's own alpha, so the maximum is compared: half of
    // 255 is 127.5, and the tolerance admits either rounding.
    EXPECT_NEAR(brightest, 128, 1);
}

TEST_F(UiTextRender, CharactersBeyondAsciiAndBrokenBytesDraw) {
    Text* t = add_text(add_canvas()->game_object(), kCentre, {800, 400}, "e", 80, Color::white());
    const int plain = ink_of(render()).count;
    t->set_text("\xC3\xA9");  // é: the accent adds ink
    EXPECT_GT(ink_of(render()).count, plain);
    t->set_text("a\xFF\xC3");  // a stray byte and a cut sequence show as replacement marks
    EXPECT_GT(ink_of(render()).count, 0);
}

TEST_F(UiTextRender, TurnedTextTurnsWithItsRect) {
    // The rectangle is 400 x 50 pixels, long enough for the line to be far wider than tall, so a
    // quarter turn clearly swaps the two bounds.
    Text* t = add_text(add_canvas()->game_object(), kCentre, {800, 100}, "A long line of text", 60, Color::white());
    const Ink flat = ink_of(render());
    t->transform().set_local_euler_angles({0, 0, 90});
    const Ink turned = ink_of(render());
    EXPECT_GT(flat.x1 - flat.x0, 3 * (flat.y1 - flat.y0));
    EXPECT_GT(turned.y1 - turned.y0, 3 * (turned.x1 - turned.x0));
    // Mass is compared and not count, because resampling spreads edges over more, fainter pixels:
    // the count shifts while the summed brightness stays within 5%.
    EXPECT_NEAR(double(turned.mass), double(flat.mass), 0.05 * double(flat.mass)) << "the same glyphs, drawn turned";
}

TEST_F(UiTextRender, WrappedTextRunsOnTheNextLine) {
    Text* t = add_text(add_canvas()->game_object(), kCentre, {800, 400}, "one two three four five six seven", 60,
                       Color::white());
    t->set_overflow(TextOverflow::Overflow);
    const Ink one_line = ink_of(render());
    t->set_overflow(TextOverflow::Wrap);
    const Ink wrapped = ink_of(render());
    // 400 pixels is the rectangle's full width, 800 units.
    EXPECT_GT(one_line.x1 - one_line.x0, 400) << "runs past the rectangle";
    EXPECT_LE(wrapped.x1 - wrapped.x0, 400);
    // One line of 60 units is 30 pixels high, so ink spanning more than 40 needs a second line.
    EXPECT_GT(wrapped.y1 - wrapped.y0, 40) << "two lines or more";
}

}  // namespace
}  // namespace zg::ui_test
