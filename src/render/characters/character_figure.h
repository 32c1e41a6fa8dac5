#pragma once
// A whole figure as one mesh: every part of one kind of look (headgear, items, extras) at one
// detail level, merged, each vertex tagged with the bone that moves it and the palette slot that
// colours it. A frame then draws every figure of a kind with one instanced call, the vertex
// shader reading each figure's bones and colours from its row of a float texture.
//
// Why not an instance per part: the software rasteriser pays about 0.8 us for every instance it
// draws, on top of 0.1 us a triangle, so a figure of ten parts paid more for its instances than
// for its triangles. One instance a figure leaves the triangles as the cost.
#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/scene3d/character_look.h"
#include "platform/scene3d/rgba8.h"

namespace zg {

// Bones of a figure: the frames of platform/scene3d/character_rig.h.
enum FigureBone : uint8_t {
    kBoneTorso,
    kBoneHead,
    kBoneLeftArm,
    kBoneRightArm,
    kBoneLeftLeg,
    kBoneRightLeg,
    kBoneLeftHand,
    kBoneRightHand,
    kBoneCape,
    kFigureBoneCount,
};

// Colours of a figure (a CharacterPalette), one texel each: rgb and how much it glows.
enum FigureSlot : uint8_t {
    kSlotBody,
    kSlotSkin,
    kSlotArms,
    kSlotLegs,
    kSlotAccent,
    kSlotEyes,
    kSlotHeadgear,
    kSlotItem,
    kSlotCape,
    kSlotGlow,
    kFigureSlotCount,
};

// A figure's row of the texture: three texels a bone (the rows of its world matrix), then a texel
// a palette slot, then the outline's colour and width.
constexpr int kFirstSlotTexel = 3 * kFigureBoneCount;
constexpr int kOutlineTexel = kFirstSlotTexel + kFigureSlotCount;
constexpr int kFigureTexels = kOutlineTexel + 1;

struct FigureVertex {
    Vec3 position;
    Vec3 normal;
    Rgba8 tint;    // multiplies the slot's colour
    uint8_t bone;  // FigureBone
    uint8_t slot;  // FigureSlot
    uint8_t unused[2];
};

// What makes two figures the same mesh. Colours, proportions and the pose are not in it: they
// live in the figure's texture row.
struct FigureKey {
    uint8_t level = 0;
    Headgear headgear = Headgear::None;
    CharacterItem item = CharacterItem::None;
    CharacterItem off_hand = CharacterItem::None;  // None under a two-handed item
    bool belt = false, shoulder_pads = false, cape = false;

    static FigureKey of(const CharacterLook& look, int level);
    uint32_t packed() const;
};

struct FigureMesh {
    std::vector<FigureVertex> vertices;
    std::vector<uint16_t> indices;
};

FigureMesh build_figure_mesh(const FigureKey& key);

}  // namespace zg
