/*
 * Chooses once, at start, whether the canvas scales by width or height.
 */
#include "framework/CanvasScalerFitter.h"

#include "platform/engine.h"
#include "platform/ui/canvas.h"

float CanvasScalerFitter::MatchFor(int width, int height) {
    if (width <= 0) return 0.0f;
    // 1080 by 1920 gives about 1.778, just under the threshold, so the height is matched.
    return static_cast<float>(height) / static_cast<float>(width) >= kTallRatio ? 0.0f : 1.0f;
}

void CanvasScalerFitter::start() {
    if (zg::Canvas* canvas = get_component<zg::Canvas>())
        canvas->set_match_width_or_height(MatchFor(engine().screen_width(), engine().screen_height()));
}
