#pragma once
// Glyph bitmaps in the UI atlas, baked the first time a glyph is drawn at a size band and kept
// until the atlas is cleared. A band is a line height in whole pixels; the text is drawn from the
// band nearest its real size, so steady frames bake nothing and a size that changes every frame
// (a label in a popup scaling in) bakes each band once.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/ui/ui_atlas.h"

namespace zg {

class FontFace;

struct BakedGlyph {
    AtlasRegion region;      // w == 0: nothing to draw (a space)
    int16_t x0 = 0, y0 = 0;  // top-left of the bitmap from the pen on the baseline, band pixels, y down
};

class FontGlyphCache {
public:
    // Bands are exact up to this line height, then a twelfth of an octave apart (about 6 %).
    static constexpr int kExactBands = 48;
    // Larger text is drawn from this band, scaled up.
    static constexpr int kMaxBand = 256;

    explicit FontGlyphCache(UiAtlas& atlas) : atlas_(atlas) {}

    // The band a line height of `pixels` is drawn from; 0 for nothing to draw.
    static int band_for(float pixels);
    // The glyph at `band`, baked now if it is new. nullptr when the atlas is full this frame.
    // `face_id` tells faces apart (regular, bold).
    const BakedGlyph* get(const FontFace& face, int face_id, int band, int glyph);

    size_t size() const { return glyphs_.size(); }

private:
    bool bake(const FontFace& face, int band, int glyph, BakedGlyph& out);

    UiAtlas& atlas_;
    uint32_t generation_ = 0;
    std::unordered_map<uint64_t, BakedGlyph> glyphs_;
    std::vector<uint8_t> coverage_, rgba_;
};

}  // namespace zg
