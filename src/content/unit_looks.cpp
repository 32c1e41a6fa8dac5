#include "content/unit_looks.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

using zg::AttackStyle;
using zg::CharacterItem;
using zg::CharacterLook;
using zg::Color;
using zg::Headgear;

constexpr int kTierSize = 3;
constexpr int kTierCount = kEvolutionCount / kTierSize;

struct TierPalette {
    Color body, legs, accent, headgear, item, cape, glow;
};

enum Extra : uint8_t { kPads = 1, kCape = 2, kEyes = 4 };

struct Row {
    const char* name;  // the evolution's name in data/units.json, or what the look stands for
    Headgear headgear;
    CharacterItem item;
    CharacterItem off_hand = CharacterItem::None;
    float item_size = 1.0f;
    float girth_bonus = 0.0f;
    uint8_t extras = 0;
    AttackStyle style = AttackStyle::Auto;
};

struct KindStyle {
    float girth;  // at the first tier
    float girth_per_tier;
    float limbs;
    Color skin;
    const TierPalette* tiers;  // kTierCount
    const Row* rows;           // kEvolutionCount
};

using H = Headgear;
using I = CharacterItem;

// Melee: earthy critters, then tusked beasts, moss and stone, iron and magma, storm royalty.
// clang-format off
constexpr TierPalette kMeleeTiers[kTierCount] = {
    {{0.74f, 0.56f, 0.36f}, {0.40f, 0.30f, 0.20f}, {0.52f, 0.36f, 0.22f}, {0.86f, 0.78f, 0.58f}, {0.62f, 0.46f, 0.30f}, {0.50f, 0.36f, 0.22f}, {1.0f, 0.85f, 0.4f}},
    {{0.92f, 0.62f, 0.18f}, {0.36f, 0.26f, 0.18f}, {0.96f, 0.92f, 0.80f}, {0.96f, 0.92f, 0.80f}, {0.70f, 0.72f, 0.76f}, {0.60f, 0.36f, 0.14f}, {1.0f, 0.9f, 0.4f}},
    {{0.42f, 0.64f, 0.32f}, {0.46f, 0.46f, 0.43f}, {0.62f, 0.62f, 0.58f}, {0.60f, 0.60f, 0.57f}, {0.58f, 0.56f, 0.52f}, {0.28f, 0.44f, 0.22f}, {0.7f, 1.0f, 0.5f}},
    {{0.38f, 0.48f, 0.74f}, {0.24f, 0.26f, 0.32f}, {1.00f, 0.55f, 0.10f}, {0.80f, 0.82f, 0.88f}, {0.85f, 0.87f, 0.92f}, {1.00f, 0.50f, 0.10f}, {1.0f, 0.55f, 0.1f}},
    {{0.54f, 0.30f, 0.80f}, {0.22f, 0.16f, 0.34f}, {1.00f, 0.80f, 0.20f}, {1.00f, 0.82f, 0.22f}, {0.95f, 0.92f, 0.70f}, {0.20f, 0.30f, 0.75f}, {0.6f, 0.85f, 1.0f}},
};
// clang-format on

// clang-format off
constexpr Row kMeleeRows[kEvolutionCount] = {
    {"Nibblet", H::None, I::Dagger},
    {"Snarflet", H::Bandana, I::Club},
    {"Grumbleback", H::Bandana, I::Club, I::Shield, 1.0f, 0.08f},
    {"Tuskwhistle", H::Horns, I::Axe},
    {"Bristlebrute", H::Mohawk, I::Axe, I::Shield},
    {"Thunderhoof", H::Horns, I::Hammer, I::None, 1.0f, 0.05f, kPads},
    {"Mossmaw", H::Hood, I::Club, I::Shield, 1.3f},
    {"Crag Gobbler", H::Helmet, I::Axe, I::Shield, 1.2f, 0.0f, kPads},
    {"Boulderbelly", H::Helmet, I::Hammer, I::None, 1.25f, 0.25f, kPads},
    {"Ironsnout", H::KnightHelm, I::Sword, I::Shield, 1.1f, 0.0f, kPads},
    {"Quakeclaw", H::KnightHelm, I::Axe, I::Shield, 1.3f, 0.05f, kPads},
    {"Magma Muncher", H::KnightHelm, I::GreatSword, I::None, 1.15f, 0.1f, kPads | kCape | kEyes},
    {"Stormtusk", H::Crown, I::GreatSword, I::None, 1.25f, 0.0f, kPads | kCape},
    {"Titan Gobbet", H::Crown, I::Hammer, I::None, 1.4f, 0.25f, kPads | kCape},
    {"Elder Zorblin", H::Crown, I::Sword, I::Shield, 1.35f, 0.1f, kPads | kCape | kEyes},
};
// clang-format on

// Ranged: leafy sprouts, sky-blue skirmishers, starry night casters, silver marksmen, gold masters.
// clang-format off
constexpr TierPalette kRangedTiers[kTierCount] = {
    {{0.56f, 0.82f, 0.40f}, {0.40f, 0.32f, 0.22f}, {0.62f, 0.42f, 0.22f}, {0.45f, 0.65f, 0.28f}, {0.62f, 0.60f, 0.56f}, {0.35f, 0.55f, 0.25f}, {1.0f, 0.9f, 0.4f}},
    {{0.36f, 0.76f, 0.92f}, {0.22f, 0.30f, 0.42f}, {1.00f, 0.88f, 0.30f}, {0.20f, 0.45f, 0.70f}, {0.55f, 0.40f, 0.26f}, {0.20f, 0.45f, 0.70f}, {1.0f, 0.95f, 0.35f}},
    {{0.30f, 0.34f, 0.82f}, {0.16f, 0.16f, 0.34f}, {0.86f, 0.90f, 1.00f}, {0.22f, 0.22f, 0.55f}, {0.85f, 0.85f, 0.95f}, {0.16f, 0.16f, 0.45f}, {1.0f, 0.95f, 0.45f}},
    {{0.84f, 0.86f, 0.92f}, {0.30f, 0.32f, 0.40f}, {0.30f, 0.55f, 0.95f}, {0.60f, 0.64f, 0.74f}, {0.40f, 0.42f, 0.48f}, {0.30f, 0.55f, 0.95f}, {0.5f, 0.8f, 1.0f}},
    {{0.96f, 0.78f, 0.30f}, {0.42f, 0.30f, 0.14f}, {1.00f, 1.00f, 0.85f}, {1.00f, 0.90f, 0.40f}, {0.95f, 0.95f, 1.00f}, {0.95f, 0.95f, 1.00f}, {1.0f, 1.0f, 0.8f}},
};
// clang-format on

// clang-format off
constexpr Row kRangedRows[kEvolutionCount] = {
    {"Pebble Tosser", H::None, I::Bomb, I::None, 0.65f},
    {"Sling Sprout", H::Cap, I::Bomb, I::None, 0.8f},
    {"Acorn Archer", H::Cap, I::Bow},
    {"Dart Dandy", H::Hood, I::Spear, I::None, 0.8f, 0.0f, 0, AttackStyle::Throw},
    {"Bolt Bouncer", H::Hood, I::Crossbow},
    {"Spark Slinger", H::Hood, I::Wand, I::None, 1.1f},
    {"Comet Chucker", H::WizardHat, I::Bomb, I::None, 1.2f},
    {"Star Pitcher", H::WizardHat, I::Bow, I::None, 1.15f, 0.0f, kCape},
    {"Zap Zealot", H::WizardHat, I::Staff, I::None, 1.1f, 0.0f, kCape},
    // The rows below are drawn only by a non-laser ranged unit of e10 and above, which the shipped
    // team never fields (those evolutions are laser units); they continue the line all the same.
    {"Silver Marksman", H::Helmet, I::Crossbow, I::None, 1.15f, 0.0f, kPads},
    {"Silver Gunner", H::Helmet, I::Gun, I::None, 1.1f, 0.0f, kPads},
    {"Silver Sharpshooter", H::Helmet, I::Rifle, I::None, 1.1f, 0.0f, kPads | kCape},
    {"Golden Archer", H::Crown, I::Bow, I::None, 1.3f, 0.0f, kPads | kCape},
    {"Golden Bombardier", H::Crown, I::Bomb, I::None, 1.4f, 0.0f, kPads | kCape | kEyes},
    {"Golden Sage", H::Halo, I::Staff, I::None, 1.3f, 0.0f, kCape | kEyes},
};
// clang-format on

// Laser: graphite prototypes, teal techs, violet troopers, chrome beamers, navy-and-gold lords.
// Each tier glows in its own colour.
// clang-format off
constexpr TierPalette kLaserTiers[kTierCount] = {
    {{0.44f, 0.47f, 0.52f}, {0.22f, 0.23f, 0.27f}, {0.30f, 1.00f, 0.90f}, {0.55f, 0.58f, 0.62f}, {0.35f, 0.37f, 0.42f}, {0.25f, 0.27f, 0.32f}, {0.3f, 1.0f, 0.9f}},
    {{0.16f, 0.58f, 0.56f}, {0.14f, 0.22f, 0.24f}, {0.55f, 1.00f, 0.30f}, {0.85f, 0.88f, 0.90f}, {0.30f, 0.34f, 0.36f}, {0.12f, 0.36f, 0.34f}, {0.55f, 1.0f, 0.3f}},
    {{0.40f, 0.22f, 0.62f}, {0.16f, 0.12f, 0.24f}, {1.00f, 0.40f, 0.90f}, {0.26f, 0.24f, 0.32f}, {0.22f, 0.20f, 0.28f}, {0.28f, 0.14f, 0.42f}, {1.0f, 0.4f, 0.9f}},
    {{0.88f, 0.91f, 0.96f}, {0.34f, 0.38f, 0.46f}, {0.35f, 0.80f, 1.00f}, {0.20f, 0.24f, 0.32f}, {0.70f, 0.74f, 0.82f}, {0.30f, 0.55f, 0.90f}, {0.35f, 0.8f, 1.0f}},
    {{0.14f, 0.18f, 0.42f}, {0.08f, 0.08f, 0.16f}, {1.00f, 0.82f, 0.25f}, {1.00f, 0.82f, 0.25f}, {0.95f, 0.82f, 0.40f}, {0.90f, 0.70f, 0.20f}, {1.0f, 0.95f, 0.55f}},
};
// clang-format on

// clang-format off
constexpr Row kLaserRows[kEvolutionCount] = {
    // e1..e9 are laser units the shipped team never fields (see the ranged rows above).
    {"Spark Tinker", H::Antennae, I::LaserEmitter, I::None, 0.8f},
    {"Glow Gadgeteer", H::Antennae, I::LaserEmitter},
    {"Lens Guard", H::Antennae, I::LaserEmitter, I::Shield},
    {"Teal Tech", H::Cap, I::LaserEmitter, I::None, 1.1f},
    {"Teal Warden", H::Cap, I::LaserEmitter, I::Shield, 1.1f},
    {"Teal Gunner", H::Cap, I::LaserCannon},
    {"Violet Trooper", H::Helmet, I::LaserEmitter, I::None, 1.2f, 0.0f, kPads},
    {"Violet Lancer", H::Helmet, I::LaserCannon, I::None, 1.0f, 0.0f, kPads},
    {"Violet Siege", H::Helmet, I::LaserCannon, I::None, 1.15f, 0.05f, kPads | kEyes},
    {"Beam Buddy", H::Visor, I::LaserEmitter, I::None, 1.1f},
    {"Prism Popper", H::Visor, I::LaserEmitter, I::Shield, 1.2f, 0.0f, kPads},
    {"Ray Rascal", H::Visor, I::LaserCannon, I::None, 1.1f, 0.0f, kPads},
    {"Laser Lord", H::Crown, I::LaserCannon, I::None, 1.2f, 0.05f, kPads | kCape},
    {"Photon Phantom", H::Hood, I::LaserCannon, I::None, 1.25f, 0.0f, kCape | kEyes},
    {"Supernova Sage", H::Halo, I::LaserCannon, I::None, 1.35f, 0.05f, kPads | kCape | kEyes},
};
// clang-format on

// clang-format off
constexpr KindStyle kKinds[kAnimalTypeCount] = {
    {1.18f, 0.05f, 1.25f, {0.72f, 0.76f, 0.46f}, kMeleeTiers, kMeleeRows},     // animal
    {0.86f, 0.02f, 0.85f, {1.00f, 0.82f, 0.66f}, kRangedTiers, kRangedRows},   // human
    {0.94f, 0.03f, 0.95f, {0.82f, 0.86f, 0.94f}, kLaserTiers, kLaserRows},     // humanLaser
};
// clang-format on

Color shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

CharacterLook unit_look(animal_type kind, evolution e) {
    const int32_t k = static_cast<int32_t>(kind);
    const int32_t i = evolution_index(e);
    assert(is_valid_animal_type(k) && is_valid_evolution(i));
    const KindStyle& style = kKinds[std::clamp(k, 0, kAnimalTypeCount - 1)];
    const int32_t index = std::clamp(i, 0, kEvolutionCount - 1);
    const int32_t tier = index / kTierSize;
    const int32_t step = index % kTierSize;  // 0..2 inside the tier
    const TierPalette& pal = style.tiers[tier];
    const Row& row = style.rows[index];

    CharacterLook look;
    // A step inside a tier grows a little, a new tier a little more.
    look.height = 0.80f + 0.04f * static_cast<float>(index) + 0.03f * static_cast<float>(tier);
    look.girth = style.girth + style.girth_per_tier * static_cast<float>(tier) + row.girth_bonus;
    // The young ones are big-headed; heads settle towards normal as the unit grows.
    look.head_size = 1.15f - 0.01f * static_cast<float>(index);
    look.limb_thickness = style.limbs;
    look.item_size = row.item_size;

    // The body deepens a shade each step, so even the three of a tier differ in colour.
    look.body = shade(pal.body, 1.0f - 0.12f * static_cast<float>(step));
    look.arms = shade(look.body, 0.88f);
    look.skin = style.skin;
    look.legs = pal.legs;
    look.accent = pal.accent;
    look.headgear_color = pal.headgear;
    look.item_color = pal.item;
    look.cape_color = pal.cape;
    look.glow = pal.glow;
    if (row.extras & kEyes) look.eyes = pal.glow;

    look.headgear = row.headgear;
    look.item = row.item;
    look.off_hand = row.off_hand;
    look.attack_style = row.style;
    look.belt = true;
    look.shoulder_pads = (row.extras & kPads) != 0;
    look.cape = (row.extras & kCape) != 0;
    look.glowing_eyes = (row.extras & kEyes) != 0;
    return look;
}
