// Laying out text in a rectangle, without GL: line breaks, the overflow modes, alignment, the
// caret's place, kerning and UTF-8. Sizes are canvas units; a line is exactly font_size tall.
#include <gtest/gtest.h>

#include <string>

#include "render/text/font_face.h"
#include "render/text/text_layout.h"
#include "render/ui/ui_feature.h"

namespace zg {
namespace {

// Checks the layouter's numbers directly: line count, width, chosen size, glyph positions and
// caret. The font is loaded once per suite and shared through static members, while each test has
// its own layouter. Expected positions are derived from widths and ascents measured with the same
// font, so they do not depend on particular glyph metrics. Coordinates have y up from the bottom
// of the box, so later lines have smaller baselines.
class UiTextLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        face_ = std::make_unique<FontFace>();
        // A failed load leaves face_ null and the reason in error_. SetUp then fails each test
        // with that message before anything dereferences the face.
        if (!face_->load(UiFeature::Options{}.regular_font, error_)) face_.reset();
    }
    void SetUp() override { ASSERT_TRUE(face_) << error_; }

    TextLayout lay_out(std::string_view text, Vec2 box, TextOverflow overflow = TextOverflow::Wrap,
                       TextAlignment alignment = TextAlignment::UpperLeft, float size = 40) {
        TextStyle style;
        style.font_size = size;
        style.min_font_size = 10;
        style.alignment = alignment;
        style.overflow = overflow;
        style.box = box;
        TextLayout out;
        layouter_.layout(*face_, text, style, out);
        return out;
    }
    // Width of `text` on one line at `size`.
    float width_of(std::string_view text, float size = 40) {
        // The box is so large that it cannot force a break, which makes the result the natural
        // width of the text.
        return lay_out(text, {1e6f, 1e6f}, TextOverflow::Overflow, TextAlignment::UpperLeft, size).width;
    }
    // Converts from font units: line_units corresponds to one line of the given size.
    float ascent(float size = 40) { return float(face_->ascent()) * size / face_->line_units(); }

    static inline std::unique_ptr<FontFace> face_;
    static inline std::string error_;
    TextLayouter layouter_;
};

struct BreakCase {
    const char* name;
    const char* text;
    float width_in_words;  // the box's width: this many of the words "one two " side by side
    TextOverflow overflow;
    // Height of the box in lines of 40 units. It may be fractional, to leave a line only partly
    // inside.
    float box_lines;
    int lines;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class UiTextBreaks : public UiTextLayout, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(UiTextBreaks, LinesAsTheOverflowModeSays) {
    const BreakCase& c = GetParam();
    // Measured from the font and not fixed. A factor of 1.1 leaves room for "one two" but not for
    // another word.
    const float width = width_of("one two ") * c.width_in_words;
    const TextLayout l = lay_out(c.text, {width, 40 * c.box_lines}, c.overflow);
    EXPECT_EQ(l.lines, c.lines);
    // Overflow mode may run past the box, so the width limit applies only to the other modes.
    if (c.overflow != TextOverflow::Overflow) {
        EXPECT_LE(l.width, width + 1e-3f);
    }
    for (const PlacedGlyph& g : l.glyphs) EXPECT_GE(g.x, -1e-3f);
}

// Wrap does not limit the height: three lines come out of a box one line tall. Truncate keeps
// whole lines only, so 2.5 lines give 2 and half a line gives 0. Three newlines make four lines,
// the empty one included.
INSTANTIATE_TEST_SUITE_P(
    Breaks, UiTextBreaks,
    ::testing::Values(
        BreakCase{"FitsOnOneLine", "one two", 1.1f, TextOverflow::Wrap, 3, 1},
        BreakCase{"WrapsAtSpaces", "one two one two one two", 1.1f, TextOverflow::Wrap, 1, 3},
        BreakCase{"ExplicitBreaks", "one\ntwo\n\nthree", 10, TextOverflow::Wrap, 5, 4},
        BreakCase{"OverflowKeepsOneLine", "one two one two one two", 1.1f, TextOverflow::Overflow, 1, 1},
        BreakCase{"OverflowStillBreaksAtNewlines", "one two\none two", 0.5f, TextOverflow::Overflow, 1, 2},
        BreakCase{"TruncateCutsWhatDoesNotFit", "one two one two one two", 1.1f, TextOverflow::Truncate, 2.5f, 2},
        BreakCase{"TruncateShowsNothingWhenNoLineFits", "one two", 2, TextOverflow::Truncate, 0.5f, 0}));

TEST_F(UiTextLayout, WrappedLinesStartAtTheirFirstWord) {
    const float width = width_of("one two ") * 1.1f;
    const TextLayout l = lay_out("one two   one two", {width, 200});
    ASSERT_EQ(l.lines, 2);
    // The spaces at the break are dropped: the second line's 'o' starts where the first line's did.
    ASSERT_EQ(l.glyphs.size(), 12u);
    // Spaces produce no glyphs, so the first line holds glyphs 0 to 5 and glyph 6 begins the
    // second.
    EXPECT_LT(l.glyphs[6].baseline, l.glyphs[0].baseline);
    EXPECT_NEAR(l.glyphs[6].x, l.glyphs[0].x, 1e-3f);
}

TEST_F(UiTextLayout, AWordLongerThanTheLineBreaksBetweenCharacters) {
    // The half unit absorbs rounding but is too little for a seventh letter, so 18 letters need
    // three lines.
    const float width = width_of("onetwo") + 0.5f;
    const TextLayout l = lay_out("onetwoonetwoonetwo", {width, 400});
    EXPECT_EQ(l.lines, 3);
    EXPECT_LE(l.width, width);
}

TEST_F(UiTextLayout, ShrinkFindsTheLargestSizeThatFits) {
    const std::string text = "a long sentence that cannot fit at the size it asks for";
    const Vec2 box{300, 100};
    const TextLayout l = lay_out(text, box, TextOverflow::Shrink, TextAlignment::UpperLeft, 60);
    EXPECT_LT(l.size, 60);
    EXPECT_GE(l.size, 10);
    EXPECT_EQ(l.size, std::floor(l.size)) << "whole sizes";
    EXPECT_LE(float(l.lines) * l.size, box.y);
    EXPECT_LE(l.width, box.x + 1e-3f);
    // Wrapping the same text one unit larger must exceed the height, which proves that the size
    // found is the largest whole one and not just one that fits.
    const TextLayout bigger = lay_out(text, box, TextOverflow::Wrap, TextAlignment::UpperLeft, l.size + 1);
    EXPECT_GT(float(bigger.lines) * bigger.size, box.y) << "one size up does not fit";

    EXPECT_EQ(lay_out("fits", box, TextOverflow::Shrink, TextAlignment::UpperLeft, 60).size, 60);
    EXPECT_EQ(lay_out(text, {10, 10}, TextOverflow::Shrink, TextAlignment::UpperLeft, 60).size, 10)
        << "the minimum at worst";
}

// One line of "ab" (40 units) in a 400 x 200 box: where its pen starts and its baseline sits.
TEST_F(UiTextLayout, AlignmentPlacesTheBlock) {
    const float w = width_of("ab");
    // The line's top is at 200 and its baseline one ascent lower. Centred, the 40 unit line has
    // its top at 100 + 20 = 120, and at the bottom its top is at 40.
    const float top_baseline = 200 - ascent();
    struct Case {
        TextAlignment alignment;
        float x, baseline;
    } cases[] = {
        {TextAlignment::UpperLeft, 0, top_baseline},
        {TextAlignment::MiddleCenter, (400 - w) / 2, 120 - ascent()},
        {TextAlignment::LowerRight, 400 - w, 40 - ascent()},
    };
    for (const Case& c : cases) {
        const TextLayout l = lay_out("ab", {400, 200}, TextOverflow::Wrap, c.alignment);
        ASSERT_EQ(l.glyphs.size(), 2u);
        EXPECT_NEAR(l.glyphs[0].x, c.x, 1e-3f) << int(c.alignment);
        EXPECT_NEAR(l.glyphs[0].baseline, c.baseline, 1e-3f) << int(c.alignment);
    }
    // Two lines centred: the block of 80 units sits 60 from the top.
    const TextLayout two = lay_out("ab\nab", {400, 200}, TextOverflow::Wrap, TextAlignment::MiddleCenter);
    // The block's top is at 100 + 40 = 140 and the second line's 40 lower, at 100. Glyph 2 is the
    // first letter of that line.
    EXPECT_NEAR(two.glyphs[0].baseline, 140 - ascent(), 1e-3f);
    EXPECT_NEAR(two.glyphs[2].baseline, 100 - ascent(), 1e-3f);
}

TEST_F(UiTextLayout, CaretFollowsTheLastCharacterSpacesIncluded) {
    // Empty text still has a caret, placed by the alignment: the middle of a 400 unit box.
    EXPECT_NEAR(lay_out("", {400, 200}, TextOverflow::Wrap, TextAlignment::MiddleCenter).caret.x, 200, 1e-3f);
    const TextLayout word = lay_out("ab", {400, 200});
    const TextLayout spaced = lay_out("ab ", {400, 200});
    EXPECT_NEAR(word.caret.x, width_of("ab"), 1e-3f);
    EXPECT_GT(spaced.caret.x, word.caret.x + 5);
    EXPECT_EQ(spaced.glyphs.size(), 2u) << "spaces are not drawn";
    const TextLayout next_line = lay_out("ab\n", {400, 200});
    EXPECT_NEAR(next_line.caret.x, 0, 1e-3f);
    // A trailing newline opens a new line for the caret although no glyph is on it.
    EXPECT_NEAR(next_line.caret.y, word.caret.y - 40, 1e-3f);
}

// The margin of one unit keeps a mere rounding difference from passing as kerning.
TEST_F(UiTextLayout, KerningPullsPairsTogether) { EXPECT_LT(width_of("AV"), width_of("A") + width_of("V") - 1); }

TEST_F(UiTextLayout, Utf8DecodesToOneGlyphPerCharacter) {
    // The characters take two, three and four bytes, so nine bytes must give three glyphs.
    EXPECT_EQ(lay_out("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {1000, 100}).glyphs.size(), 3u) << "é, €, an emoji";
    // The literal is split because a hex escape takes every hex digit after it, and the b would
    // become part of \xFF. One bad byte can never occur in UTF-8 and the other starts a sequence
    // that the text ends too early, and each yields one replacement character.
    const TextLayout broken = lay_out(
        "a\xFF"
        "b\xC3",
        {1000, 100});
    ASSERT_EQ(broken.glyphs.size(), 4u);
    EXPECT_EQ(broken.glyphs[1].glyph, face_->glyph_index(0xFFFD));
    EXPECT_EQ(broken.glyphs[3].glyph, face_->glyph_index(0xFFFD));
    EXPECT_EQ(lay_out("a\r\tb", {1000, 100}).glyphs.size(), 2u) << "control characters are not drawn";
}

}  // namespace
}  // namespace zg
