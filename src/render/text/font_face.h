#pragma once
// One TrueType font file, read with stb_truetype: metrics for laying out text and glyph bitmaps
// for the atlas. Sizes are in font units unless a scale (pixels per font unit) is given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace zg {

class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // False, saying why and naming the file, when it cannot be read or is not a font.
    bool load(const std::string& path, std::string& error);
    bool loaded() const { return info_ != nullptr; }

    // 0 (the "missing" box) for characters the font lacks.
    int glyph_index(char32_t codepoint) const;
    int advance(int glyph) const;
    int kerning(int left, int right) const;
    // Above and below the baseline (descent is negative). A line of text is ascent - descent tall.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    float line_units() const { return float(ascent_ - descent_); }

    // The glyph's bitmap box at `scale`, in pixels from the pen on the baseline, y down.
    void bitmap_box(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const;
    // Coverage of the glyph into a w x h bitmap of `stride` bytes a row, placed as bitmap_box says.
    void rasterise(int glyph, float scale, uint8_t* out, int w, int h, int stride) const;

private:
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    int ascent_ = 0, descent_ = 0;
};

}  // namespace zg
