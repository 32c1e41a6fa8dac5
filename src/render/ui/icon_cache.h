#pragma once
// The built-in icons in the UI atlas, painted the first time one is drawn at a size band. Bands
// are a quarter octave apart and an icon is drawn from the band at or above its size, shrunk by
// at most 16 %: a coin flying to the counter while it shrinks bakes a few bands once, not one a
// frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/ui/icon_table.h"
#include "render/ui/ui_atlas.h"

namespace zg {

class IconCache {
public:
    static constexpr int kMinBand = 8;
    // Larger icons are drawn from this band, scaled up.
    static constexpr int kMaxBand = 384;

    explicit IconCache(UiAtlas& atlas) : atlas_(atlas) {}

    // The band an icon `pixels` wide is drawn from.
    static int band_for(float pixels);
    // nullptr when the atlas is full this frame.
    const AtlasRegion* get(IconShape shape, int band);

    size_t size() const { return icons_.size(); }

private:
    UiAtlas& atlas_;
    uint32_t generation_ = 0;
    std::unordered_map<uint32_t, AtlasRegion> icons_;
    std::vector<uint8_t> rgba_;
};

}  // namespace zg
