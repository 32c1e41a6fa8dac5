/*
 * Finds an icon's atlas region by shape and band, painting it on a miss; a new atlas generation
 * drops the old regions first.
 */
#include "render/ui/icon_cache.h"

#include <algorithm>
#include <cmath>

#include "render/ui/icon_painter.h"

namespace zg {

int IconCache::band_for(float pixels) {
    if (!(pixels > float(kMinBand))) return kMinBand;
    // Rounds up to a quarter octave: 100 pixels gives step 27, band 108. The small offsets keep
    // float error from lifting an exact 64 to the next band.
    const float quarter_octaves = std::ceil(std::log2(pixels) * 4.0f - 1e-4f);
    return std::min(kMaxBand, int(std::ceil(std::exp2(quarter_octaves / 4.0f) - 1e-3f)));
}

const AtlasRegion* IconCache::get(IconShape shape, int band) {
    if (generation_ != atlas_.generation()) {
        icons_.clear();
        generation_ = atlas_.generation();
    }
    const uint32_t key = uint32_t(shape) << 16 | uint32_t(band);
    if (auto it = icons_.find(key); it != icons_.end()) return &it->second;
    rgba_.resize(size_t(band) * size_t(band) * 4);
    paint_icon(shape, band, rgba_.data());
    AtlasRegion region;
    if (!atlas_.add(band, band, rgba_.data(), region)) return nullptr;
    return &icons_.emplace(key, region).first->second;
}

}  // namespace zg
