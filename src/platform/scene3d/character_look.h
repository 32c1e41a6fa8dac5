#pragma once
// What a character figure looks like: plain data that game content fills in. The renderer builds
// the figure from primitives (body, head, arms, legs, held items, headgear), so every look here
// costs no art, and the fields are chosen to tell many kinds of figure and their variants apart on
// a phone screen: overall size and build, colours, headgear, weapons, extras (pads, cape, belt).
//
// The figure stands on its object's origin, facing +Z, `height` world units tall before the
// transform's scale.
#include <cstdint>

#include "platform/math.h"

namespace zg {

// How a figure's own colours are cast when it is drawn: Plain keeps the look as it is, Hostile
// turns it red (see resolve_palette), so two figures of one look can be told apart.
enum class FigureTint : uint8_t { Plain, Hostile };

enum class Headgear : uint8_t {
    None,
    Cap,         // peaked cap
    Helmet,      // round helmet with a brim
    KnightHelm,  // closed helmet with a plume
    Crown,
    Horns,
    Hood,
    Bandana,
    WizardHat,
    Halo,
    Antennae,
    Mohawk,
    Visor,  // a band over the eyes
};
constexpr int kHeadgearCount = 13;

enum class CharacterItem : uint8_t {
    None,
    Sword,
    GreatSword,
    Dagger,
    Club,
    Axe,
    Hammer,
    Spear,
    Bow,
    Crossbow,
    Staff,  // glowing orb on top
    Wand,   // glowing tip
    Bomb,   // thrown
    Gun,
    Rifle,
    LaserEmitter,  // one-handed, glowing lens
    LaserCannon,   // two-handed, glowing barrel
    Shield,        // usually the off hand
};
constexpr int kCharacterItemCount = 18;

// How the attack state is acted out. Auto picks from the held item.
enum class AttackStyle : uint8_t {
    Auto,
    Punch,   // no weapon
    Swing,   // swords, clubs, axes, hammers: over the shoulder and down
    Thrust,  // spears, daggers
    Draw,    // bows: pull back and loose
    Throw,   // bombs, rocks: overarm throw
    Shoot,   // guns: aim and kick
    Beam,    // lasers: braced, both hands forward, the lens glowing
    Cast,    // staffs, wands: raise and point
};

// The style an item is used with when the look leaves it on Auto.
AttackStyle attack_style_for(CharacterItem item);
// Items held in both hands (the off hand is left empty and joins the grip).
bool two_handed(CharacterItem item);
const char* headgear_name(Headgear h);
const char* item_name(CharacterItem item);

struct CharacterLook {
    // Proportions.
    float height = 1.0f;          // world units, feet to crown, before the transform's scale
    float girth = 1.0f;           // body width and depth against a normal build
    float head_size = 1.0f;       // against a normal head
    float limb_thickness = 1.0f;  // arms and legs against normal ones
    float item_size = 1.0f;       // held items against their normal size

    // Colours (multiplied by the scene's light like any surface).
    Color body{0.25f, 0.45f, 0.85f, 1};  // torso
    Color skin{1.0f, 0.82f, 0.66f, 1};   // head
    Color arms{0.25f, 0.45f, 0.85f, 1};  // sleeves
    Color legs{0.25f, 0.25f, 0.35f, 1};
    Color accent{0.95f, 0.8f, 0.25f, 1};  // belt, shoulder pads, trim
    Color eyes{0.1f, 0.1f, 0.12f, 1};
    Color headgear_color{0.7f, 0.7f, 0.75f, 1};
    Color item_color{0.8f, 0.8f, 0.85f, 1};
    Color cape_color{0.75f, 0.15f, 0.2f, 1};
    // The glowing parts: laser lenses, orbs, wand tips. Unlit, so they read in any light.
    Color glow{0.3f, 1.0f, 0.9f, 1};

    Headgear headgear = Headgear::None;
    CharacterItem item = CharacterItem::None;      // right hand
    CharacterItem off_hand = CharacterItem::None;  // left hand; ignored under a two-handed item
    AttackStyle attack_style = AttackStyle::Auto;

    bool belt = true;
    bool shoulder_pads = false;
    bool cape = false;
    bool glowing_eyes = false;
};

// The colours a figure is drawn with once its tint is applied. A hostile figure takes a red cast
// on the body, sleeves and cape, a red belt and glowing red eyes, so it never reads like a plain
// figure of the same look; what the figure is (skin, weapon, headgear) stays recognisable.
struct CharacterPalette {
    Color body, skin, arms, legs, accent, eyes, headgear, item, cape, glow;
    bool glowing_eyes = false;
};

constexpr Color kHostileTint{0.78f, 0.1f, 0.12f, 1};
constexpr float kHostileTintShare = 0.45f;
constexpr Color kHostileMarking{0.9f, 0.08f, 0.08f, 1};
constexpr Color kHostileEyes{1.0f, 0.15f, 0.1f, 1};

CharacterPalette resolve_palette(const CharacterLook& look, FigureTint tint);

}  // namespace zg
