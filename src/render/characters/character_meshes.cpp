/*
 * Holds the shapes of body parts and headgear as lists of pieces, and a single table of all
 * character meshes. The first call to CharacterMeshes::get() runs the constructor, which builds
 * body parts, headgear and items at every detail level; later calls only return the finished
 * table. Most shapes are drawn to fit the head or torso at their own level, so a change to a body
 * part usually calls for a look at what is worn on it.
 */
#include "render/characters/character_meshes.h"

namespace zg {
namespace {

using S = PieceShape;
// Multipliers on the part's own colour, so kDark makes a foot a darker shade of its leg whatever
// the palette says.
constexpr Vec3 kDark{0.55f, 0.55f, 0.55f};
constexpr Vec3 kSlit{0.15f, 0.15f, 0.2f};
constexpr Vec3 kPlume{1.0f, 0.3f, 0.25f};
constexpr Vec3 kJewel{1.0f, 0.35f, 0.35f};
constexpr Vec3 kIvory{1.0f, 0.95f, 0.8f};

}  // namespace

// clang-format off
// Body parts, each in its rig frame: torso a unit block from the hips (y 0) to the shoulders
// (y 1); head a unit ball; arms, legs and cape hanging from their joint to y = -1.
PartMeshes build_body_part(BodyPart part, int level) {
    // Sizes here are relative to the unit frame of the part, not to the figure.
    switch (part) {
        // The prism is open at the hips and closed at the shoulders, where its top can be seen.
        case BodyPart::Torso:
            return build_part({{.shape = S::Cyl, .centre = {0, 0.5f, 0}, .smooth = true, .bottom_cap = false}}, level);
        case BodyPart::Head:
            return build_part({{.shape = S::Ball, .coarsest = 1},
                               // A block reads as a head at 30 pixels for half the triangles.
                               {.shape = S::Box, .size = Vec3(0.84f), .finest = 2, .skip = kSkipBottom}},
                              level);
        // The eyes lie at z 0.5, while the ball's surface at their centre is at about 0.468, so
        // they float just in front and are not swallowed by the head. Level 2 has none, which
        // leaves both meshes null.
        case BodyPart::Eyes:
            return build_part({{.shape = S::Quad, .centre = {-0.17f, 0.05f, 0.5f}, .size = {0.11f, 0.15f, 1}, .coarsest = 1},
                               {.shape = S::Quad, .centre = {0.17f, 0.05f, 0.5f}, .size = {0.11f, 0.15f, 1}, .coarsest = 1}},
                              level);
        // One mesh serves both arms, each with its own bone. The shoulder end is left open and the
        // hand end is capped.
        case BodyPart::Arm:
            return build_part({{.shape = S::Cyl, .centre = {0, -0.5f, 0}, .smooth = true, .fewer_sides = 1, .top_cap = false}}, level);
        // The foot covers the open end of the leg at level 0: it spans y -1.01 to -0.85 and
        // reaches further ahead (z 0.925) than behind (-0.525).
        case BodyPart::Leg:
            return build_part({{.shape = S::Tube, .centre = {0, -0.5f, 0}, .smooth = true, .fewer_sides = 1},
                               {.shape = S::Box, .centre = {0, -0.93f, 0.2f}, .size = {1.1f, 0.16f, 1.45f}, .tint = kDark,
                                .coarsest = 0, .skip = kSkipBottom}},
                              level);
        // Gone at level 2, so its solid mesh is null there and FigureKey::of() clears the belt
        // flag. The shoulder pads behave the same way.
        case BodyPart::Belt:
            return build_part({{.shape = S::Tube, .centre = {0, 0.1f, 0}, .size = {1.08f, 0.16f, 1.08f}, .coarsest = 1, .fewer_sides = 1}}, level);
        case BodyPart::ShoulderPads:
            return build_part({{.shape = S::Box, .centre = {-0.52f, 0.96f, 0}, .size = {0.42f, 0.2f, 1.15f}, .coarsest = 1, .skip = kSkipBottom},
                               {.shape = S::Box, .centre = {0.52f, 0.96f, 0}, .size = {0.42f, 0.2f, 1.15f}, .coarsest = 1, .skip = kSkipBottom}},
                              level);
        // Needs both sides, as it is seen from behind and from in front. It has no level limits,
        // so it is drawn at all of them.
        case BodyPart::Cape:
            return build_part({{.shape = S::Sheet, .centre = {0, -0.5f, 0}}}, level);
    }
    return {};
}
// clang-format on

// clang-format off
// Headgear in the head's frame: the head a ball of diameter 1 on the origin, the face towards +Z.
PartMeshes build_headgear(Headgear headgear, int level) {
    // A case has to fit both heads: the ball of radius 0.5 at levels 0 and 1, and the block with
    // half-width 0.42 at level 2.
    switch (headgear) {
        case Headgear::None: return {};
        // The block crown has half-width 0.45 and its top at y 0.45, so it encloses the upper part
        // of the head block at 0.42. The brim reaches from z 0.35 to 0.85 and is kept at every
        // level.
        case Headgear::Cap:
            // At the coarsest level the head is a block, so the crown of a hat is a block too.
            return build_part({{.shape = S::Dome, .centre = {0, 0.06f, 0}, .size = {1.2f, 0.9f, 1.2f}, .coarsest = 1},
                               {.shape = S::Box, .centre = {0, 0.3f, 0}, .size = {0.9f, 0.3f, 0.9f}, .finest = 2, .skip = kSkipBottom},
                               {.shape = S::Box, .centre = {0, 0.09f, 0.6f}, .size = {0.76f, 0.05f, 0.5f}, .tint = Vec3(0.8f), .skip = kSkipBottom}},
                              level);
        // The rim turns from a cylinder into a two-sided disc at level 2. With 4 sides that takes
        // 4 triangles instead of 12.
        case Headgear::Helmet:
            return build_part({{.shape = S::Dome, .centre = {0, 0.1f, 0}, .size = {1.24f, 1.04f, 1.24f}, .coarsest = 1},
                               {.shape = S::Box, .centre = {0, 0.3f, 0}, .size = {0.94f, 0.36f, 0.94f}, .finest = 2, .skip = kSkipBottom},
                               {.shape = S::Cyl, .centre = {0, 0.1f, 0}, .size = {1.32f, 0.05f, 1.32f}, .tint = Vec3(0.8f), .coarsest = 1},
                               {.shape = S::Disc, .centre = {0, 0.1f, 0}, .size = {1.32f, 1, 1.32f}, .tint = Vec3(0.8f), .finest = 2},
                               {.shape = S::Box, .centre = {0, 0.55f, 0}, .size = {0.08f, 0.1f, 0.8f}, .coarsest = 0}},
                              level);
        // The front of the box is at z 0.53, so it hides the eyes at 0.5, and the slit stands out
        // to 0.56. The plume starts at y 0.57, inside the box that ends at 0.58, which is why its
        // bottom face can be left out.
        case Headgear::KnightHelm:
            return build_part({{.shape = S::Box, .centre = {0, 0.03f, 0}, .size = {1.06f, 1.1f, 1.06f}, .skip = kSkipBottom},
                               {.shape = S::Box, .centre = {0, 0.08f, 0.54f}, .size = {0.72f, 0.09f, 0.04f}, .tint = kSlit, .coarsest = 1},
                               {.shape = S::Box, .centre = {0, 0.72f, -0.05f}, .size = {0.12f, 0.3f, 0.7f}, .tint = kPlume, .skip = kSkipBottom}},
                              level);
        // The braces give the local constants a scope of their own; without them the later case
        // labels would jump past their initialisation, which C++ forbids. The spikes begin at y
        // 0.55, exactly where the band ends, and level 2 keeps the front and back ones.
        case Headgear::Crown: {
            const float r = 0.36f, y = 0.64f;
            const Vec3 spike{0.13f, 0.18f, 0.13f};
            return build_part({{.shape = S::Tube, .centre = {0, 0.45f, 0}, .size = {0.8f, 0.2f, 0.8f}},
                               {.shape = S::Cone, .centre = {0, y, r}, .size = spike},
                               {.shape = S::Cone, .centre = {0, y, -r}, .size = spike},
                               {.shape = S::Cone, .centre = {r, y, 0}, .size = spike, .coarsest = 1},
                               {.shape = S::Cone, .centre = {-r, y, 0}, .size = spike, .coarsest = 1},
                               {.shape = S::Box, .centre = {0, 0.45f, 0.41f}, .size = {0.1f, 0.1f, 0.04f}, .tint = kJewel, .coarsest = 0}},
                              level);
        }
        // The horns lean outwards by 35 degrees. The centre of each open base lies at about x
        // 0.26, y 0.19, inside the head, so the hole does not show.
        case Headgear::Horns:
            return build_part({{.shape = S::Cone, .centre = {0.42f, 0.42f, 0.05f}, .size = {0.22f, 0.55f, 0.22f}, .euler = {0, 0, -35}, .tint = kIvory},
                               {.shape = S::Cone, .centre = {-0.42f, 0.42f, 0.05f}, .size = {0.22f, 0.55f, 0.22f}, .euler = {0, 0, 35}, .tint = kIvory}},
                              level);
        // Turning the dome by -90 degrees about X points its top to -Z, so its Y size becomes
        // depth: the open edge is at z 0.16 and the back at -0.52. The level 2 block has no front
        // face and ends at z 0.37, and the head block shows through it to 0.42.
        case Headgear::Hood:
            // A half shell open to the front, over the back and top of the head.
            return build_part({{.shape = S::Dome, .centre = {0, 0.04f, 0.16f}, .size = {1.3f, 1.3f, 1.36f}, .euler = {-90, 0, 0}, .coarsest = 1},
                               {.shape = S::Box, .centre = {0, 0.06f, -0.06f}, .size = {0.94f, 0.96f, 0.86f}, .finest = 2, .skip = kSkipBottom | kSkipFront},
                               {.shape = S::Box, .centre = {0, -0.3f, -0.32f}, .size = {0.9f, 0.55f, 0.36f}, .coarsest = 1, .skip = kSkipFront}},
                              level);
        // The band stays at all levels, the knot until level 1, and the hanging end only at level
        // 0.
        case Headgear::Bandana:
            return build_part({{.shape = S::Tube, .centre = {0, 0.2f, 0}, .size = {1.07f, 0.17f, 1.07f}},
                               {.shape = S::Box, .centre = {0, 0.16f, -0.56f}, .size = {0.14f, 0.14f, 0.08f}, .coarsest = 1},
                               {.shape = S::Box, .centre = {0.06f, -0.02f, -0.57f}, .size = {0.09f, 0.26f, 0.03f}, .euler = {0, 0, 15}, .coarsest = 0}},
                              level);
        // The tilt of -10 degrees leans the tip backwards, to about z -0.12. The brim is a disc
        // and not a cylinder, so it is visible from below as well.
        case Headgear::WizardHat:
            return build_part({{.shape = S::Disc, .centre = {0, 0.26f, 0}, .size = {1.55f, 1, 1.55f}},
                               {.shape = S::Cone, .centre = {0, 0.72f, -0.04f}, .size = {0.86f, 0.95f, 0.86f}, .euler = {-10, 0, 0}}},
                              level);
        // Consists of glow only, so the solid mesh is null; test both meshes before calling a
        // headgear empty.
        case Headgear::Halo:
            return build_part({{.shape = S::Ring, .centre = {0, 0.8f, 0}, .size = {0.95f, 1, 0.95f}, .glow = true}}, level);
        // Each stalk leans 15 degrees outwards and ends at about x 0.221, y 0.795, inside the ball
        // centred on (0.23, 0.8). Stalk and ball have to be moved together.
        case Headgear::Antennae:
            return build_part({{.shape = S::Tube, .centre = {0.18f, 0.64f, 0}, .size = {0.035f, 0.32f, 0.035f}, .euler = {0, 0, -15}, .fewer_sides = 2},
                               {.shape = S::Tube, .centre = {-0.18f, 0.64f, 0}, .size = {0.035f, 0.32f, 0.035f}, .euler = {0, 0, 15}, .fewer_sides = 2},
                               {.shape = S::Ball, .centre = {0.23f, 0.8f, 0}, .size = Vec3(0.1f), .glow = true, .fewer_sides = 1},
                               {.shape = S::Ball, .centre = {-0.23f, 0.8f, 0}, .size = Vec3(0.1f), .glow = true, .fewer_sides = 1}},
                              level);
        // The spikes start below the ridge's top at y 0.68, so their open bases are hidden in it.
        // They are drawn at level 0 only.
        case Headgear::Mohawk:
            return build_part({{.shape = S::Box, .centre = {0, 0.52f, -0.02f}, .size = {0.17f, 0.32f, 0.9f}, .skip = kSkipBottom},
                               {.shape = S::Cone, .centre = {0, 0.68f, 0.22f}, .size = {0.12f, 0.2f, 0.16f}, .coarsest = 0},
                               {.shape = S::Cone, .centre = {0, 0.7f, -0.02f}, .size = {0.12f, 0.22f, 0.16f}, .coarsest = 0},
                               {.shape = S::Cone, .centre = {0, 0.68f, -0.26f}, .size = {0.12f, 0.2f, 0.16f}, .coarsest = 0}},
                              level);
        // The glowing strip stands out from the front at z 0.54 to 0.555. At level 2 a quad in
        // that same plane replaces it, with 2 triangles instead of 10.
        case Headgear::Visor:
            return build_part({{.shape = S::Box, .centre = {0, 0.08f, 0.36f}, .size = {1.08f, 0.22f, 0.36f}, .tint = Vec3(0.45f), .skip = kSkipBack},
                               {.shape = S::Box, .centre = {0, 0.08f, 0.545f}, .size = {0.84f, 0.09f, 0.02f}, .coarsest = 1, .glow = true, .skip = kSkipBack},
                               {.shape = S::Quad, .centre = {0, 0.08f, 0.555f}, .size = {0.84f, 0.09f, 1}, .finest = 2, .glow = true}},
                              level);
    }
    return {};
}
// clang-format on

const CharacterMeshes& CharacterMeshes::get() {
    // Built on the first call, which pays for all meshes at once. C++ guarantees that a local
    // static is initialised once even if several threads arrive together.
    static const CharacterMeshes meshes;
    return meshes;
}

// The casts need enum values that run from 0 without gaps up to their count. A new value without a
// case in its builder function gets an empty part and draws nothing.
CharacterMeshes::CharacterMeshes() {
    for (int level = 0; level < kCharacterDetailLevels; ++level) {
        for (int p = 0; p < kBodyPartCount; ++p) body_[p][level] = build_body_part(BodyPart(p), level);
        for (int h = 0; h < kHeadgearCount; ++h) headgear_[h][level] = build_headgear(Headgear(h), level);
        for (int i = 0; i < kCharacterItemCount; ++i) items_[i][level] = build_item(CharacterItem(i), level);
    }
}

}  // namespace zg
