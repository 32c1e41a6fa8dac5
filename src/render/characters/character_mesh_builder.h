#pragma once
// Figure parts are described as short lists of pieces (a box, a prism, a ball...) placed in the
// part's own space, and merged into one mesh per detail level: coarser levels drop the small
// pieces and use fewer sides, since the software rasteriser pays for every triangle and a
// 30-pixel figure shows none of the difference.
//
// Round pieces keep their flat faces at the given size whatever their number of sides, so a part
// does not shrink or grow when its level changes. A piece's tint multiplies the part's colour
// (vertex colours), which gives two-tone parts (a brown grip under a steel blade) one colour.
// Glowing pieces go to a second mesh drawn unlit in the glow colour.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "platform/math.h"
#include "platform/scene3d/mesh.h"

namespace zg {

constexpr int kCharacterDetailLevels = 3;

enum class PieceShape : uint8_t {
    Box,    // unit cube centred on the origin
    Cyl,    // prism along Y, y from -0.5 to 0.5, flat faces at radius 0.5, both ends capped
    Tube,   // the same, ends open
    Cone,   // base (open) at y = -0.5, apex at +0.5
    Ball,   // diameter 1
    Dome,   // the upper half of the ball, from y = 0 up; open below
    Disc,   // flat polygon in XZ, seen from above and below
    Ring,   // flat annulus in XZ (inner radius 0.4 of 0.5), seen from above and below
    Quad,   // unit square in XY facing +Z, one-sided
    Sheet,  // unit square in XY, seen from both sides
};

// Faces of a box to leave out (never seen: inside another part, or under it).
enum BoxFace : uint8_t {
    kSkipNone = 0,
    kSkipBottom = 1 << 0,
    kSkipTop = 1 << 1,
    kSkipBack = 1 << 2,   // -Z
    kSkipFront = 1 << 3,  // +Z
    kSkipEnds = kSkipBack | kSkipFront,
};

struct Piece {
    PieceShape shape;
    Vec3 centre{0};
    Vec3 size{1};
    Vec3 euler{0};         // degrees, as Transform's
    Vec3 tint{1};          // multiplies the part's colour
    uint8_t coarsest = 2;  // the coarsest detail level that still has the piece
    uint8_t finest = 0;    // the finest one (a stand-in for finer pieces at coarse levels)
    bool glow = false;
    uint8_t skip = kSkipNone;  // boxes only
    bool smooth = false;       // prisms: round shading instead of flat faces
    uint8_t fewer_sides = 0;   // round pieces: steps down the table of sides (limbs are thin)
    bool bottom_cap = true;    // Cyl only
    bool top_cap = true;       // Cyl only
};

struct PartMeshes {
    std::shared_ptr<const Mesh> solid;  // nullptr when the level has no such pieces
    std::shared_ptr<const Mesh> glow;
};

// The part at a detail level (0 the finest).
PartMeshes build_part(std::initializer_list<Piece> pieces, int level);

}  // namespace zg
