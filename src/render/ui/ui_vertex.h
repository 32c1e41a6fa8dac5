#pragma once
// One vertex of the UI's triangles, exactly as the UI shader reads it (ui_shaders.h).
//
// Every UI triangle samples the atlas and is cut by a rounded-box distance test, so panels,
// icons, glyphs and plain quads share one program and one draw call: a plain quad samples the
// atlas's white block, a glyph or icon has a box too large to cut anything.
#include <cstdint>

namespace zg {

struct UiVertex {
    float x, y;              // framebuffer pixels, top-left origin, y down
    float u, v;              // atlas texture coordinates
    float local_x, local_y;  // pixels from the rounded box's centre, along the rectangle's own axes
    float inner_x, inner_y;  // the box's half size less its corner radius, pixels
    float radius;            // corner radius, pixels
    uint8_t r, g, b, a;
};
static_assert(sizeof(UiVertex) == 40);

}  // namespace zg
