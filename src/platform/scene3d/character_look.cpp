/*
 * Answers questions about a figure's look without keeping any state: how an item is used in an
 * attack, whether it takes both hands, what things are called and which colours to draw. The first
 * two answers shape the pose, while the palette affects colour alone. The look passed in is never
 * changed; a tint is applied to a copy of its colours.
 */
#include "platform/scene3d/character_look.h"

namespace zg {

// Never returns Auto, so resolving an Auto look through here always ends in a style that can be
// acted out. Empty hands and a shield both punch.
AttackStyle attack_style_for(CharacterItem item) {
    switch (item) {
        case CharacterItem::None:
        case CharacterItem::Shield: return AttackStyle::Punch;
        case CharacterItem::Sword:
        case CharacterItem::GreatSword:
        case CharacterItem::Club:
        case CharacterItem::Axe:
        case CharacterItem::Hammer: return AttackStyle::Swing;
        case CharacterItem::Dagger:
        case CharacterItem::Spear: return AttackStyle::Thrust;
        case CharacterItem::Bow:
        case CharacterItem::Crossbow: return AttackStyle::Draw;
        case CharacterItem::Bomb: return AttackStyle::Throw;
        case CharacterItem::Gun:
        case CharacterItem::Rifle: return AttackStyle::Shoot;
        case CharacterItem::LaserEmitter:
        case CharacterItem::LaserCannon: return AttackStyle::Beam;
        case CharacterItem::Staff:
        case CharacterItem::Wand: return AttackStyle::Cast;
    }
    return AttackStyle::Punch;
}

bool two_handed(CharacterItem item) {
    return item == CharacterItem::GreatSword || item == CharacterItem::Hammer || item == CharacterItem::Rifle ||
           item == CharacterItem::Crossbow || item == CharacterItem::LaserCannon;
}

const char* headgear_name(Headgear h) {
    // The order must follow Headgear, whose value is the index; a value outside the table gives
    // "?".
    static constexpr const char* kNames[kHeadgearCount] = {"none",     "cap",    "helmet",  "knight helm", "crown",
                                                           "horns",    "hood",   "bandana", "wizard hat",  "halo",
                                                           "antennae", "mohawk", "visor"};
    const auto i = static_cast<size_t>(h);
    return i < kHeadgearCount ? kNames[i] : "?";
}

const char* item_name(CharacterItem item) {
    static constexpr const char* kNames[kCharacterItemCount] = {
        "none",     "sword", "great sword", "dagger", "club", "axe",   "hammer",        "spear",        "bow",
        "crossbow", "staff", "wand",        "bomb",   "gun",  "rifle", "laser emitter", "laser cannon", "shield"};
    const auto i = static_cast<size_t>(item);
    return i < kCharacterItemCount ? kNames[i] : "?";
}

CharacterPalette resolve_palette(const CharacterLook& look, FigureTint tint) {
    // Filled by position, so this list must keep the order of CharacterPalette's members; two
    // swapped colours would still compile.
    CharacterPalette p{look.body,           look.skin,       look.arms,       look.legs, look.accent,      look.eyes,
                       look.headgear_color, look.item_color, look.cape_color, look.glow, look.glowing_eyes};
    if (tint == FigureTint::Hostile) {
        // With a share of 0.45 the default body red of 0.25 becomes 0.25 + 0.53 * 0.45, about
        // 0.49, and its blue of 0.85 drops to about 0.52.
        p.body = math::lerp(p.body, kHostileTint, kHostileTintShare);
        p.arms = math::lerp(p.arms, kHostileTint, kHostileTintShare);
        p.cape = math::lerp(p.cape, kHostileTint, kHostileTintShare);
        p.legs = math::lerp(p.legs, Color{0.2f, 0.05f, 0.05f, 1}, 0.3f);
        p.accent = kHostileMarking;
        p.eyes = kHostileEyes;
        p.glowing_eyes = true;
    }
    return p;
}

}  // namespace zg
