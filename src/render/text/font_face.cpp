/*
 * Reads a whole font file into memory and answers metric and bitmap queries from it through
 * stb_truetype. load() has to succeed before a glyph is looked up, measured or drawn, since those
 * calls hand info_ straight to the library. The stb record keeps a pointer into data_, so the
 * bytes must stay in place for as long as info_ exists.
 */
#include "render/text/font_face.h"

#include <stb/stb_truetype.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zg {

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares it.
FontFace::FontFace() = default;
FontFace::~FontFace() = default;

bool FontFace::load(const std::string& path, std::string& error) {
    // Dropped before data_ is replaced, and set again only on success, so loaded() is false after
    // a failed load.
    info_.reset();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "font " + path + " cannot be opened: " + std::strerror(errno) +
                " (install fonts-dejavu-core, or point the UI at another font)";
        return false;
    }
    data_.clear();
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data_.insert(data_.end(), chunk, chunk + n);
    std::fclose(f);

    auto info = std::make_unique<stbtt_fontinfo>();
    const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info.get(), data_.data(), offset)) {
        error = "font " + path + " is not a TrueType font";
        return false;
    }
    int line_gap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent_, &descent_, &line_gap);
    // Scales are a pixel size divided by this height, so zero or less is refused here.
    if (ascent_ - descent_ <= 0) {
        error = "font " + path + " has no usable line height";
        return false;
    }
    info_ = std::move(info);
    return true;
}

int FontFace::glyph_index(char32_t codepoint) const { return stbtt_FindGlyphIndex(info_.get(), int(codepoint)); }

int FontFace::advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    return advance;
}

int FontFace::kerning(int left, int right) const { return stbtt_GetGlyphKernAdvance(info_.get(), left, right); }

void FontFace::bitmap_box(int glyph, float scale, int& x0, int& y0, int& x1, int& y1) const {
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
}

void FontFace::rasterise(int glyph, float scale, uint8_t* out, int w, int h, int stride) const {
    stbtt_MakeGlyphBitmap(info_.get(), out, w, h, stride, scale, scale, glyph);
}

}  // namespace zg
