/*
 * Derives the offset from total game time, not from summed steps; without a line renderer update
 * does nothing.
 */
#include "framework/ScrollTexture.h"

#include "platform/anim/line_renderer.h"
#include "platform/engine.h"

void ScrollTexture::start() { lineRenderer = get_component<zg::LineRenderer>(); }

void ScrollTexture::update() {
    if (zg::LineRenderer* line = lineRenderer.get())
        line->set_texture_offset({static_cast<float>(engine().time().game_time) * scrollSpeedX, 0.0f});
}
