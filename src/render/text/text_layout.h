#pragma once
// Lays out a Text's string in its rectangle: UTF-8, kerning, line breaks at spaces (a word too
// long for a line breaks between characters), the nine alignments and the four overflow modes.
// A line is font_size canvas units tall (the font's ascent to descent), so a block of n lines
// is exactly n * font_size.
//
// Positions are in the rectangle's local units from its bottom-left corner, y up; the renderer
// maps them to pixels, so a layout does not depend on the screen and is kept while the text and
// its rectangle stay the same.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ui/text.h"

namespace zg {

class FontFace;

struct TextStyle {
    float font_size = 40.0f;
    float min_font_size = 10.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    TextOverflow overflow = TextOverflow::Wrap;
    Vec2 box{0, 0};  // the rectangle's size in local units
};

struct PlacedGlyph {
    int glyph;
    float x, baseline;  // the pen on the baseline
};

struct TextLayout {
    float size = 0;                   // line height used; Shrink may have made it smaller
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces)
    Vec2 caret{0, 0};                 // the pen after the last character shown, on its baseline
    int lines = 0;                    // lines shown
    float width = 0;                  // of the widest line shown
};

class TextLayouter {
public:
    // Allocates only while its scratch lists grow.
    void layout(const FontFace& face, std::string_view text, const TextStyle& style, TextLayout& out);

private:
    struct Char {
        char32_t codepoint;
        int glyph;
        int advance;  // font units
        int kerning;  // font units, against the character before it
    };
    struct Line {
        uint32_t first, end;
        float width;  // up to its last visible character
    };
    void decode(const FontFace& face, std::string_view text);
    // Breaks the text into lines_ at `scale` (local units per font unit); the widest line's width.
    float break_lines(float scale, float max_width);
    bool fits(const FontFace& face, float size, const TextStyle& style);

    std::vector<Char> chars_;
    std::vector<Line> lines_;
};

}  // namespace zg
