/*
 * Finds a glyph's atlas region by face, band and glyph index, rasterising and uploading it on a
 * miss. Regions hold for one atlas generation, so a new generation empties the map before the
 * lookup.
 */
#include "render/ui/font_glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "render/text/font_face.h"

namespace zg {

int FontGlyphCache::band_for(float pixels) {
    if (!(pixels >= 0.5f)) return 0;
    if (pixels <= float(kExactBands)) return int(std::lround(pixels));
    // Rounds to the nearest twelfth of an octave: 100 pixels is step 79.7, so 80, which gives band
    // 102.
    const float steps = std::round(std::log2(pixels) * 12.0f);
    return std::min(kMaxBand, int(std::lround(std::exp2(steps / 12.0f))));
}

const BakedGlyph* FontGlyphCache::get(const FontFace& face, int face_id, int band, int glyph) {
    if (generation_ != atlas_.generation()) {
        glyphs_.clear();
        generation_ = atlas_.generation();
    }
    // Face in the top 16 bits, band in the next 16, glyph in the low 32.
    const uint64_t key = uint64_t(face_id) << 48 | uint64_t(uint32_t(band)) << 32 | uint32_t(glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    BakedGlyph baked;
    // A failure is not stored, so the next request tries again.
    if (!bake(face, band, glyph, baked)) return nullptr;
    return &glyphs_.emplace(key, baked).first->second;
}

bool FontGlyphCache::bake(const FontFace& face, int band, int glyph, BakedGlyph& out) {
    const float scale = float(band) / face.line_units();
    int x0, y0, x1, y1;
    face.bitmap_box(glyph, scale, x0, y0, x1, y1);
    out = {};
    out.x0 = int16_t(x0);
    out.y0 = int16_t(y0);
    const int w = x1 - x0, h = y1 - y0;
    // An empty box succeeds without touching the atlas, and the caller stores it with its empty
    // region.
    if (w <= 0 || h <= 0) return true;
    coverage_.assign(size_t(w) * size_t(h), 0);
    face.rasterise(glyph, scale, coverage_.data(), w, h, w);
    // White with the coverage as alpha: the vertex colour gives the text its colour.
    rgba_.assign(coverage_.size() * 4, 255);
    for (size_t i = 0; i < coverage_.size(); ++i) rgba_[i * 4 + 3] = coverage_[i];
    return atlas_.add(w, h, rgba_.data(), out.region);
}

}  // namespace zg
