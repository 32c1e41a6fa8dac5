#pragma once
// The authored look of every unit kind and evolution, as the figure a unit template draws.
//
// Each kind climbs in five tiers of three evolutions. A tier has its own palette (body, trim,
// headgear, cape and glow colours) and, mostly, its own headgear; inside a tier the weapon steps
// up (a shield, then a heavier or two-handed weapon) and the body shade deepens. Extras arrive
// with the tiers: shoulder pads from the middle tiers, capes and glowing eyes at the top.
//
// The kinds read apart by weapon and build:
//   melee (animal)     daggers, clubs, axes, hammers, swords and shields; wide and thick-limbed
//   ranged (human)     thrown pebbles and bombs, darts, bows, crossbows, staffs; slim
//   laser (humanLaser) laser emitters and cannons, bright glow, visors and tech headgear
// The shipped team fields laser units only from e10 (the ranged rows flagged "laser"), but every
// kind has all fifteen looks so any saved or authored unit draws as something sensible.
//
// Size lives in `height` (0.80 at e1 to about 1.5 at e15, the same curve for all kinds, so a merge
// always grows the unit) rather than in the object's scale: the look then holds everything that
// tells one unit from another, hand and muzzle positions come out right without knowing the
// transform, and the transform's scale stays free for gameplay (spawn pops, merge punches,
// board fitting). So there is no separate unit scale.
//
// Enemies use the same looks, drawn with the engine's hostile tint; allies keep their own colours.
#include "core/animal_type.h"
#include "platform/scene3d/character_look.h"

inline constexpr zg::FigureTint kAllyTint = zg::FigureTint::Plain;
inline constexpr zg::FigureTint kEnemyTint = zg::FigureTint::Hostile;

// Expects a valid kind and evolution (asserts; out-of-range values are clamped).
zg::CharacterLook unit_look(animal_type kind, evolution e);
