/*
 * Turns a string into placed glyphs: decode() stores each character's glyph and unscaled metrics,
 * break_lines() cuts them into index ranges for one scale, and layout() aligns the ranges and
 * emits the glyphs. As chars_ holds font units, Shrink can try many sizes after a single decode.
 * Each break_lines() call overwrites lines_, so layout() breaks again at the chosen size before it
 * reads them.
 */
#include "render/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/text/font_face.h"
#include "render/text/text_utf8.h"

namespace zg {

namespace {
// Rounding in the sums of advances must not push a line that fits exactly onto two.
constexpr float kSlack = 1e-3f;

bool wraps(TextOverflow o) { return o != TextOverflow::Overflow; }
}  // namespace

void TextLayouter::decode(const FontFace& face, std::string_view text) {
    chars_.clear();
    int previous = -1;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = next_utf8(text, i);
        if (cp == '\t') cp = ' ';
        if (cp < 0x20 && cp != '\n') continue;  // carriage returns and other control characters
        Char c{cp, 0, 0, 0};
        if (cp != '\n') {
            c.glyph = face.glyph_index(cp);
            c.advance = face.advance(c.glyph);
            if (previous >= 0) c.kerning = face.kerning(previous, c.glyph);
            previous = c.glyph;
        } else {
            // A pair split by a line break is not kerned.
            previous = -1;
        }
        chars_.push_back(c);
    }
}

float TextLayouter::break_lines(float scale, float max_width) {
    lines_.clear();
    const uint32_t n = uint32_t(chars_.size());
    // An infinite width turns wrapping off; lines then end only at line breaks.
    const bool wrap = max_width < std::numeric_limits<float>::infinity();
    float widest = 0;
    uint32_t start = 0;
    for (;;) {
        float pen = 0, ink = 0;
        uint32_t space = UINT32_MAX;  // the last space of the line: where it breaks when full
        float ink_before_space = 0;
        uint32_t i = start;
        bool broke = false;
        for (; i < n; ++i) {
            const Char& c = chars_[i];
            if (c.codepoint == '\n') break;
            const float advance = float((i > start ? c.kerning : 0) + c.advance) * scale;
            // A space never starts a new line, so trailing spaces may run past the edge. Requiring
            // i > start leaves at least one character on each wrapped line, which keeps the loop
            // advancing in a box narrower than a glyph. With characters 10 wide and max_width 35,
            // "ab cd" overflows at c (40) and breaks at the space into "ab" and "cd", both 20
            // wide.
            if (wrap && c.codepoint != ' ' && i > start && pen + advance > max_width + kSlack) {
                if (space != UINT32_MAX) {
                    lines_.push_back({start, space, ink_before_space});
                    start = space + 1;
                } else {
                    lines_.push_back({start, i, ink});
                    start = i;
                }
                // The next line starts at the next word.
                while (start < n && chars_[start].codepoint == ' ') ++start;
                broke = true;
                break;
            }
            pen += advance;
            if (c.codepoint == ' ') {
                space = i;
                ink_before_space = ink;
            } else {
                ink = pen;
            }
        }
        if (broke) {
            widest = std::max(widest, lines_.back().width);
            continue;
        }
        // Reached at a line break or the end of the text. Empty text still yields one line of
        // width 0, and a final line break adds an empty line.
        lines_.push_back({start, i, ink});
        widest = std::max(widest, ink);
        if (i >= n) break;
        start = i + 1;  // past the line break
    }
    return widest;
}

bool TextLayouter::fits(const FontFace& face, float size, const TextStyle& style) {
    // Wrapping cannot narrow a single character, so the width is checked as well as the height.
    const float widest = break_lines(size / face.line_units(), style.box.x);
    return float(lines_.size()) * size <= style.box.y + kSlack && widest <= style.box.x + kSlack;
}

void TextLayouter::layout(const FontFace& face, std::string_view text, const TextStyle& style, TextLayout& out) {
    out.glyphs.clear();
    out.lines = 0;
    out.width = 0;
    decode(face, text);

    float size = style.font_size;
    if (style.overflow == TextOverflow::Shrink && size > 0 && !fits(face, size, style)) {
        // The largest whole size from the minimum up that fits; the minimum when none does.
        const float min_size = std::min(style.min_font_size, size);
        // A binary search, which takes it that a size below a fitting one fits too. The full size
        // has already failed, so the search stops short of it: sizes 10 to 40 search 10 to 39, and
        // 32.5 searches up to 32.
        int lo = int(std::ceil(min_size)), hi = int(std::ceil(size)) - 1;
        float best = min_size;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            if (float(mid) >= min_size && fits(face, float(mid), style)) {
                best = float(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = std::max(best, min_size);
    }
    out.size = size;
    // Written as a negation so that NaN leaves here too.
    if (!(size > 0)) return;

    const float scale = size / face.line_units();
    const float max_width = wraps(style.overflow) ? style.box.x : std::numeric_limits<float>::infinity();
    break_lines(scale, max_width);
    size_t shown = lines_.size();
    // Whole lines only: a box 100 high at size 40 shows 2.
    if (style.overflow == TextOverflow::Truncate)
        shown = std::min(shown, size_t(std::max(0.0f, std::floor((style.box.y + kSlack) / size))));

    // Relies on the enum running row by row from the upper left: 5 gives column 2, row 1, middle
    // right.
    const int align = int(style.alignment);
    const int column = align % 3, row = align / 3;  // left/centre/right, upper/middle/lower
    const float block = float(shown) * size;
    // The top edge of the block, y up. For a box 100 high and a block of 80 it is 100, 90 or 80
    // for upper, middle or lower.
    const float top = row == 0 ? style.box.y : row == 1 ? 0.5f * (style.box.y + block) : block;
    const float ascent = float(face.ascent()) * scale;
    const auto line_x = [&](float width) {
        return column == 0 ? 0.0f : column == 1 ? 0.5f * (style.box.x - width) : style.box.x - width;
    };

    out.lines = int(shown);
    out.caret = {line_x(0), top - ascent};
    for (size_t k = 0; k < shown; ++k) {
        const Line& line = lines_[k];
        const float baseline = top - float(k) * size - ascent;
        float pen = line_x(line.width);
        for (uint32_t i = line.first; i < line.end; ++i) {
            const Char& c = chars_[i];
            // The line's first character skips its kerning, as in break_lines(); otherwise the
            // measured width and the drawn one would differ.
            if (i > line.first) pen += float(c.kerning) * scale;
            if (c.codepoint != ' ') out.glyphs.push_back({c.glyph, pen, baseline});
            pen += float(c.advance) * scale;
        }
        out.width = std::max(out.width, line.width);
        out.caret = {pen, baseline};
    }
}

}  // namespace zg
