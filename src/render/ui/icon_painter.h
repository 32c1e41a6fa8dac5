#pragma once
// Paints the built-in icons in code: each is a few layers of signed distance shapes (an outline,
// a body, a highlight) in a unit square, filled with antialiased edges at the size asked for.
// Icons have their own colours; the image's colour multiplies them, so a white image shows the
// icon as designed and a grey one shows it greyed out.
#include <cstdint>

#include "render/ui/icon_table.h"

namespace zg {

// Fills `rgba` (size x size texels, rows top first, not premultiplied). Clear texels carry the
// colour of the icon's edge, so filtering never darkens it.
void paint_icon(IconShape shape, int size, uint8_t* rgba);

}  // namespace zg
