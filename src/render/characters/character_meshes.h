#pragma once
// Every mesh a character figure is made of, at every detail level, built in code once on first
// use and kept for the life of the process: the body parts, each headgear and each held item.
// Each part is made in the space of its rig frame (see platform/scene3d/character_rig.h).
#include "platform/scene3d/character_look.h"
#include "render/characters/character_mesh_builder.h"

namespace zg {

enum class BodyPart : uint8_t { Torso, Head, Eyes, Arm, Leg, Belt, ShoulderPads, Cape };
constexpr int kBodyPartCount = 8;

// The part at `level`; defined in character_meshes.cpp (body, headgear) and
// character_item_meshes.cpp (items).
PartMeshes build_body_part(BodyPart part, int level);
PartMeshes build_headgear(Headgear headgear, int level);
PartMeshes build_item(CharacterItem item, int level);

class CharacterMeshes {
public:
    static const CharacterMeshes& get();

    const PartMeshes& body(BodyPart part, int level) const { return body_[size_t(part)][level]; }
    const PartMeshes& headgear(Headgear h, int level) const { return headgear_[size_t(h)][level]; }
    const PartMeshes& item(CharacterItem i, int level) const { return items_[size_t(i)][level]; }

    template <class F>
    void for_each(F&& f) const {
        for (const auto& levels : body_)
            for (const PartMeshes& m : levels) f(m);
        for (const auto& levels : headgear_)
            for (const PartMeshes& m : levels) f(m);
        for (const auto& levels : items_)
            for (const PartMeshes& m : levels) f(m);
    }

private:
    CharacterMeshes();

    PartMeshes body_[kBodyPartCount][kCharacterDetailLevels];
    PartMeshes headgear_[kHeadgearCount][kCharacterDetailLevels];
    PartMeshes items_[kCharacterItemCount][kCharacterDetailLevels];
};

}  // namespace zg
