// Held items in their hand's frame (see platform/scene3d/character_rig.h): the grip on the origin,
// the arm running on along -Y, +Z ahead when the arm hangs. Blades and hafts lie along +Z, gun
// barrels along -Y, staffs along +Y. Lengths are in figure heights, and the tips match
// item_tip_offset().
#include "render/characters/character_meshes.h"

namespace zg {
namespace {

using S = PieceShape;
// Tints multiply the item's colour. A piece without one keeps that colour, so blades and barrels
// follow the palette while wood and gold parts shift it.
constexpr Vec3 kWood{0.6f, 0.4f, 0.25f};
constexpr Vec3 kGold{1.0f, 0.85f, 0.45f};
constexpr Vec3 kDarkMetal{0.35f, 0.35f, 0.4f};
constexpr Vec3 kLight{0.95f, 0.95f, 0.95f};
constexpr Vec3 kAlongZ{90, 0, 0};  // turns a piece's +Y onto +Z

// clang-format off
// A straight blade on a grip: guard at `guard`, tip at `tip`.
PartMeshes blade(float width, float guard, float tip, int level) {
    // The point grows with the width, and the flat of the blade takes what is left between guard
    // and point. For the sword, point = 0.06 + 0.07 * 0.4 = 0.088 and blade_length = 0.52 - 0.08 -
    // 0.088 = 0.352, so the box runs from z 0.08 to 0.432 and the cone from there to the tip at
    // 0.52. A tip too close to the guard would make blade_length negative.
    const float point = 0.06f + width * 0.4f;
    const float blade_length = tip - guard - point;
    // Levels 0 and 1 draw grip, guard, blade and point; level 2 draws only the box with finest =
    // 2, which spans grip end to tip (-0.05 to 0.52 for the sword). The two ranges must not
    // overlap, or both versions would be drawn at once. Designators have to keep the order of
    // Piece's fields, or C++20 rejects the list.
    return build_part({{.shape = S::Box, .centre = {0, 0, guard - 0.065f}, .size = {0.035f, 0.035f, 0.13f}, .tint = kWood, .coarsest = 1,
                        .skip = kSkipEnds},
                       {.shape = S::Box, .centre = {0, 0, guard}, .size = {width * 2.4f, 0.04f, 0.035f}, .tint = kGold, .coarsest = 1},
                       {.shape = S::Box, .centre = {0, 0, guard + 0.5f * blade_length}, .size = {width, 0.025f, blade_length}, .coarsest = 1,
                        .skip = kSkipBack},
                       {.shape = S::Box, .centre = {0, 0, 0.5f * (tip + guard - 0.13f)}, .size = {width, 0.03f, tip - guard + 0.13f}, .finest = 2,
                        .skip = kSkipEnds},
                       {.shape = S::Cone, .centre = {0, 0, tip - 0.5f * point}, .size = {width, point, 0.025f}, .euler = kAlongZ, .coarsest = 1,
                        .fewer_sides = 2}},
                      level);
}
// clang-format on

}  // namespace

// clang-format off
PartMeshes build_item(CharacterItem item, int level) {
    // Each case lists its pieces for all levels at once and build_part() picks the ones that
    // belong to this level. Pieces that meet are mostly given a small overlap, so changes to a
    // centre or a size need checking against the neighbouring piece.
    switch (item) {
        case CharacterItem::None: return {};
        case CharacterItem::Sword: return blade(0.07f, 0.08f, 0.52f, level);
        case CharacterItem::GreatSword: return blade(0.1f, 0.1f, 0.72f, level);
        case CharacterItem::Dagger: return blade(0.05f, 0.05f, 0.24f, level);
        // The handle ends at z 0.23, just inside the head that starts at 0.22. Level 2 keeps only
        // the head. Its smooth flag counts at level 0 alone, where it has 6 sides; from level 1 it
        // has 4 or fewer and is shaded flat.
        case CharacterItem::Club:
            return build_part({{.shape = S::Cyl, .centre = {0, 0, 0.08f}, .size = {0.05f, 0.3f, 0.05f}, .euler = kAlongZ, .tint = kWood, .coarsest = 1,
                                .fewer_sides = 2},
                               {.shape = S::Cyl, .centre = {0, 0, 0.33f}, .size = {0.14f, 0.22f, 0.14f}, .euler = kAlongZ, .tint = kWood,
                                .smooth = true, .fewer_sides = 1}},
                              level);
        // The head spans z 0.30 to 0.46 and y -0.165 to 0.005, so it hangs to the -Y side of the
        // haft and just reaches past its axis.
        case CharacterItem::Axe:
            return build_part({{.shape = S::Tube, .centre = {0, 0, 0.19f}, .size = {0.04f, 0.5f, 0.04f}, .euler = kAlongZ, .tint = kWood, .fewer_sides = 2},
                               {.shape = S::Box, .centre = {0, -0.08f, 0.38f}, .size = {0.03f, 0.17f, 0.16f}, .skip = kSkipEnds}},
                              level);
        // The haft is an open tube, which works because its upper end at z 0.45 lies inside the
        // head (0.375 to 0.505). Shortening it below 0.375 would show the hollow end.
        case CharacterItem::Hammer:
            return build_part({{.shape = S::Tube, .centre = {0, 0, 0.2f}, .size = {0.045f, 0.5f, 0.045f}, .euler = kAlongZ, .tint = kWood, .fewer_sides = 2},
                               {.shape = S::Box, .centre = {0, 0, 0.44f}, .size = {0.13f, 0.26f, 0.13f}}},
                              level);
        // The haft ends at z 0.55, inside the cone that runs from 0.495 to 0.625, so the tube's
        // open end stays covered.
        case CharacterItem::Spear:
            return build_part({{.shape = S::Tube, .centre = {0, 0, 0.12f}, .size = {0.03f, 0.86f, 0.03f}, .euler = kAlongZ, .tint = kWood, .fewer_sides = 2},
                               {.shape = S::Cone, .centre = {0, 0, 0.56f}, .size = {0.08f, 0.13f, 0.08f}, .euler = kAlongZ, .fewer_sides = 1}},
                              level);
        // The limbs lean 25 degrees either way, which puts their outer ends near y 0.055 and z
        // +-0.298. That is where the string ends (y 0.06, z +-0.3), so angle, limb length and
        // string have to change together. The string is drawn at level 0 only.
        case CharacterItem::Bow:
            // Upright in the hand when the arm points ahead; the limbs bend back towards the archer.
            return build_part({{.shape = S::Box, .centre = {0, -0.02f, 0}, .size = {0.035f, 0.04f, 0.12f}, .tint = kWood, .coarsest = 1, .skip = kSkipEnds},
                               {.shape = S::Box, .centre = {0, 0.0f, 0.18f}, .size = {0.03f, 0.03f, 0.26f}, .euler = {-25, 0, 0}, .tint = kWood,
                                .skip = kSkipEnds},
                               {.shape = S::Box, .centre = {0, 0.0f, -0.18f}, .size = {0.03f, 0.03f, 0.26f}, .euler = {25, 0, 0}, .tint = kWood,
                                .skip = kSkipEnds},
                               {.shape = S::Box, .centre = {0, 0.06f, 0}, .size = {0.01f, 0.01f, 0.6f}, .tint = kLight, .coarsest = 0}},
                              level);
        // The stock runs along y from -0.35 to 0.03 without its +Y face, the end turned back to
        // the arm. The crosspiece, 0.38 wide, sits near the far end at y -0.32.
        case CharacterItem::Crossbow:
            return build_part({{.shape = S::Box, .centre = {0, -0.16f, 0.03f}, .size = {0.05f, 0.38f, 0.05f}, .tint = kWood, .skip = kSkipTop},
                               {.shape = S::Box, .centre = {0, -0.32f, 0.04f}, .size = {0.38f, 0.03f, 0.03f}}},
                              level);
        // The cone is turned upside down, so its open base at y 0.65 faces up and holds the
        // glowing ball, which spans 0.57 to 0.71. The ball also hides the open end of the shaft at
        // 0.62 and stays at level 2, when the cone is gone.
        case CharacterItem::Staff:
            return build_part({{.shape = S::Tube, .centre = {0, 0.12f, 0.03f}, .size = {0.04f, 1.0f, 0.04f}, .tint = kWood, .fewer_sides = 2},
                               {.shape = S::Cone, .centre = {0, 0.6f, 0.03f}, .size = {0.12f, 0.1f, 0.12f}, .euler = {180, 0, 0}, .tint = kGold,
                                .coarsest = 0, .fewer_sides = 1},
                               {.shape = S::Ball, .centre = {0, 0.64f, 0.03f}, .size = Vec3(0.14f), .glow = true, .fewer_sides = 1}},
                              level);
        // The ball starts at z 0.2375 and the tube ends at 0.25, so the open end is covered at the
        // tip.
        case CharacterItem::Wand:
            return build_part({{.shape = S::Tube, .centre = {0, 0, 0.12f}, .size = {0.028f, 0.26f, 0.028f}, .euler = kAlongZ, .fewer_sides = 2},
                               {.shape = S::Ball, .centre = {0, 0, 0.27f}, .size = Vec3(0.065f), .glow = true, .fewer_sides = 1}},
                              level);
        // The fuse runs from z 0.105 to 0.155: its foot is sunk in the ball, whose top is at
        // 0.115, and its end is inside the spark. The spark outlives the fuse at level 2, which
        // keeps the glow visible from afar.
        case CharacterItem::Bomb:
            return build_part({{.shape = S::Ball, .centre = {0, -0.06f, 0.04f}, .size = Vec3(0.15f), .tint = kDarkMetal, .fewer_sides = 1},
                               {.shape = S::Cyl, .centre = {0, -0.06f, 0.13f}, .size = {0.02f, 0.05f, 0.02f}, .euler = kAlongZ, .tint = kWood,
                                .coarsest = 1, .fewer_sides = 2},
                               {.shape = S::Ball, .centre = {0, -0.06f, 0.16f}, .size = Vec3(0.04f), .glow = true, .fewer_sides = 2}},
                              level);
        // The barrel leaves out its +Y end, which faces back towards the arm. Level 2 drops the
        // grip and draws the barrel alone.
        case CharacterItem::Gun:
            return build_part({{.shape = S::Box, .centre = {0, -0.15f, 0.05f}, .size = {0.045f, 0.22f, 0.05f}, .skip = kSkipTop},
                               {.shape = S::Box, .centre = {0, -0.03f, 0.0f}, .size = {0.04f, 0.05f, 0.1f}, .tint = kDarkMetal, .coarsest = 1}},
                              level);
        // Barrel (y -0.56 to 0.06) and stock (0.04 to 0.2) overlap by 0.02, so no gap opens
        // between them. The cylinder on top goes after level 0 and the stock after level 1.
        case CharacterItem::Rifle:
            return build_part({{.shape = S::Box, .centre = {0, -0.25f, 0.05f}, .size = {0.05f, 0.62f, 0.05f}},
                               {.shape = S::Box, .centre = {0, 0.12f, 0.02f}, .size = {0.06f, 0.16f, 0.09f}, .tint = kWood, .coarsest = 1},
                               {.shape = S::Cyl, .centre = {0, -0.2f, 0.1f}, .size = {0.035f, 0.16f, 0.035f}, .tint = kDarkMetal, .coarsest = 0,
                                .fewer_sides = 1}},
                              level);
        // The glowing disc reaches from y -0.22 to -0.25, in front of the dark rim that ends at
        // -0.22, so the rim does not cover it.
        case CharacterItem::LaserEmitter:
            return build_part({{.shape = S::Box, .centre = {0, -0.1f, 0.05f}, .size = {0.08f, 0.2f, 0.09f}},
                               {.shape = S::Cyl, .centre = {0, -0.2f, 0.05f}, .size = {0.11f, 0.04f, 0.11f}, .tint = kDarkMetal, .coarsest = 1,
                                .fewer_sides = 1},
                               {.shape = S::Cyl, .centre = {0, -0.235f, 0.05f}, .size = {0.075f, 0.03f, 0.075f}, .glow = true, .fewer_sides = 1}},
                              level);
        // The glowing bands are open tubes slightly wider than the barrel (0.145 against 0.12).
        // Barrel and bands use the same number of sides, so the bands stand clear of it all round
        // by 0.0125. At level 2 one of the two bands remains.
        case CharacterItem::LaserCannon:
            return build_part({{.shape = S::Cyl, .centre = {0, -0.2f, 0.06f}, .size = {0.12f, 0.5f, 0.12f}, .smooth = true, .fewer_sides = 1},
                               {.shape = S::Tube, .centre = {0, -0.24f, 0.06f}, .size = {0.145f, 0.035f, 0.145f}, .glow = true, .fewer_sides = 1},
                               {.shape = S::Tube, .centre = {0, -0.34f, 0.06f}, .size = {0.145f, 0.035f, 0.145f}, .coarsest = 1, .glow = true,
                                .fewer_sides = 1},
                               {.shape = S::Cyl, .centre = {0, -0.48f, 0.06f}, .size = {0.16f, 0.06f, 0.16f}, .tint = kDarkMetal, .coarsest = 1,
                                .fewer_sides = 1},
                               {.shape = S::Cyl, .centre = {0, -0.52f, 0.06f}, .size = {0.1f, 0.02f, 0.1f}, .glow = true, .fewer_sides = 1},
                               {.shape = S::Box, .centre = {0, 0.02f, 0.0f}, .size = {0.04f, 0.06f, 0.1f}, .tint = kDarkMetal, .coarsest = 1}},
                              level);
        // The round plate gives way at level 2 to a box at the same place and of about the same
        // size. The boss starts at z 0.08, inside the plate that ends at 0.09, which hides its
        // open base.
        case CharacterItem::Shield:
            return build_part({{.shape = S::Cyl, .centre = {0, -0.02f, 0.07f}, .size = {0.32f, 0.04f, 0.32f}, .euler = kAlongZ, .coarsest = 1},
                               {.shape = S::Box, .centre = {0, -0.02f, 0.07f}, .size = {0.3f, 0.32f, 0.04f}, .finest = 2},
                               {.shape = S::Cone, .centre = {0, -0.02f, 0.11f}, .size = {0.09f, 0.06f, 0.09f}, .euler = kAlongZ, .tint = kGold,
                                .coarsest = 1, .fewer_sides = 1}},
                              level);
    }
    // Reached only by a value outside the cases above. The empty part has two null meshes, which
    // append() skips.
    return {};
}
// clang-format on

}  // namespace zg
