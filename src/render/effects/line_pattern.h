#pragma once
// The built-in "textures" of line renderers: patterns drawn in the shader, picked by the
// LineRenderer's texture name (case-insensitive). The pattern repeats once per unit of the
// texture coordinate along the line, which runs from 0 at the first point to 1 at the last, times
// the texture scale's x, plus its offset's x: scrolling the offset moves the pattern along.
//
//   "" / "solid" / "line"         plain, with soft edges
//   "dash" / "dashed" / "dashes"  the first half of each repeat drawn, the second left out
//   "beam" / "laser" / "stripe(s)"  a bright core and moving bands of light
//   "dot" / "dots" / "dotted"     a round spot in each repeat
//   "arrow(s)" / "chevron(s)"     chevrons pointing to the last point
#include <cstdint>
#include <string_view>

namespace zg {

enum class LinePattern : uint8_t { Solid, Dash, Beam, Dots, Arrows };

// False for a name it does not know (which draws solid).
bool line_pattern_for(std::string_view texture, LinePattern& out);

}  // namespace zg
