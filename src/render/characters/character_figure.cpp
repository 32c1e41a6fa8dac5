/*
 * Turns a character's look into a key that names its mesh, then merges separate part meshes into
 * that one mesh. FigureKey::of() leaves out extras that would draw nothing, packed() squeezes the
 * key into one integer, and build_figure_mesh() passes the chosen parts through append(), which
 * tags their vertices with a bone and a slot. The part meshes come from the shared
 * CharacterMeshes, so looks that differ only in colours end in equal keys.
 */
#include "render/characters/character_figure.h"

#include <cassert>

#include "render/characters/character_meshes.h"

namespace zg {

FigureKey FigureKey::of(const CharacterLook& look, int level) {
    FigureKey k;
    k.level = static_cast<uint8_t>(level);
    k.headgear = look.headgear;
    k.item = look.item;
    // A two-handed item clears the off hand, so looks that differ only there share one key.
    k.off_hand = two_handed(look.item) ? CharacterItem::None : look.off_hand;
    // Extras with nothing to draw at this level would only split figures into more draw calls.
    const CharacterMeshes& parts = CharacterMeshes::get();
    const auto shown = [&](BodyPart p) { return parts.body(p, level).solid != nullptr; };
    k.belt = look.belt && shown(BodyPart::Belt);
    k.shoulder_pads = look.shoulder_pads && shown(BodyPart::ShoulderPads);
    k.cape = look.cape && shown(BodyPart::Cape);
    return k;
}

uint32_t FigureKey::packed() const {
    static_assert(kHeadgearCount <= 16 && kCharacterItemCount <= 32 && kCharacterDetailLevels <= 4);
    // Level takes bits 0-1, headgear 2-5, item 6-10, off hand 11-15 and the flags 16-18; the
    // assert keeps the fields from overlapping. Level 2, headgear 3 and item 1 give 2 + 12 + 64 =
    // 78.
    return uint32_t(level) | uint32_t(headgear) << 2 | uint32_t(item) << 6 | uint32_t(off_hand) << 11 |
           uint32_t(belt) << 16 | uint32_t(shoulder_pads) << 17 | uint32_t(cape) << 18;
}

namespace {

void append(FigureMesh& out, const PartMeshes& part, FigureBone bone, FigureSlot slot) {
    for (int glow = 0; glow < 2; ++glow) {
        const auto& mesh = glow ? part.glow : part.solid;
        if (!mesh) continue;
        const size_t base = out.vertices.size();
        assert(base + mesh->vertices().size() <= 65536 && "a figure fits 16-bit indices");
        for (const MeshVertex& v : mesh->vertices())
            out.vertices.push_back(
                {v.position, v.normal, v.color, bone, glow ? uint8_t(kSlotGlow) : uint8_t(slot), {0, 0}});
        // A part's indices count from its own first vertex, so base moves them past what is
        // already merged.
        for (uint16_t i : mesh->indices()) out.indices.push_back(static_cast<uint16_t>(base + i));
    }
}

}  // namespace

FigureMesh build_figure_mesh(const FigureKey& key) {
    const CharacterMeshes& parts = CharacterMeshes::get();
    const int level = key.level;
    const auto body = [&](BodyPart p) -> const PartMeshes& { return parts.body(p, level); };
    FigureMesh m;
    append(m, body(BodyPart::Torso), kBoneTorso, kSlotBody);
    append(m, body(BodyPart::Head), kBoneHead, kSlotSkin);
    append(m, body(BodyPart::Eyes), kBoneHead, kSlotEyes);
    append(m, body(BodyPart::Arm), kBoneLeftArm, kSlotArms);
    append(m, body(BodyPart::Arm), kBoneRightArm, kSlotArms);
    append(m, body(BodyPart::Leg), kBoneLeftLeg, kSlotLegs);
    append(m, body(BodyPart::Leg), kBoneRightLeg, kSlotLegs);
    if (key.belt) append(m, body(BodyPart::Belt), kBoneTorso, kSlotAccent);
    if (key.shoulder_pads) append(m, body(BodyPart::ShoulderPads), kBoneTorso, kSlotAccent);
    if (key.cape) append(m, body(BodyPart::Cape), kBoneCape, kSlotCape);
    append(m, parts.headgear(key.headgear, level), kBoneHead, kSlotHeadgear);
    append(m, parts.item(key.item, level), kBoneRightHand, kSlotItem);
    append(m, parts.item(key.off_hand, level), kBoneLeftHand, kSlotItem);
    return m;
}

}  // namespace zg
