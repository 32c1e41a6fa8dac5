#pragma once
// A line or block of text in its rectangle. Texts are not raycast targets unless asked: a label
// over the scene must not swallow the touches meant for the scene, and a button's label leaves
// its press to the button's image below.
#include <string>

#include "platform/ui/graphic.h"

namespace zg {

enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class TextOverflow : uint8_t {
    Wrap,      // wraps at the rectangle's width, may run past its bottom
    Overflow,  // one line per line break, may run past the rectangle
    Truncate,  // wraps and cuts what does not fit
    Shrink,    // wraps, and the size shrinks (to min_font_size at most) until it fits
};

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    // Canvas units of one line's height.
    float font_size() const { return font_size_; }
    void set_font_size(float s) { font_size_ = s > 0 ? s : 0; }
    float min_font_size() const { return min_font_size_; }
    void set_min_font_size(float s) { min_font_size_ = s > 0 ? s : 0; }
    TextAlignment alignment() const { return alignment_; }
    void set_alignment(TextAlignment a) { alignment_ = a; }
    TextOverflow overflow() const { return overflow_; }
    void set_overflow(TextOverflow o) { overflow_ = o; }
    bool bold() const { return bold_; }
    void set_bold(bool on) { bold_ = on; }

private:
    std::string text_;
    float font_size_ = 40.0f;
    float min_font_size_ = 10.0f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    TextOverflow overflow_ = TextOverflow::Wrap;
    bool bold_ = false;
};

}  // namespace zg
