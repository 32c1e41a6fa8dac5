/*
 * Fills the map bar by the level's place between the first and last level, and switches each
 * mark's sprite and tint once its level is reached.
 */
#include "battle/MapProgress.h"

#include <algorithm>

#include "platform/ui/image.h"

float MapProgress::Share(int32_t level) const {
    if (last_level <= first_level) return 1.0f;
    // From 1 to 33, level 17 gives 16 / 32 = 0.5. The check above keeps the divisor positive.
    const float share = static_cast<float>(int64_t{level} - first_level) / static_cast<float>(last_level - first_level);
    return std::clamp(share, 0.0f, 1.0f);
}

void MapProgress::Show(int32_t level) {
    if (zg::Image* bar = fill.get()) bar->set_fill_amount(Share(level));
    for (const Mark& m : marks) {
        zg::Image* image = m.image.get();
        if (!image) continue;
        const bool open = level >= m.level;
        image->set_sprite(open ? m.reached : m.locked);
        // A mark still ahead is dimmed, so the opened ones stand out.
        image->set_color(open ? zg::Color::white() : zg::Color{1.0f, 1.0f, 1.0f, 0.55f});
    }
}
