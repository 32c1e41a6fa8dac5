#pragma once
// The parts a unit template is assembled from (unit_templates.cpp): the figure with its animator
// states, the hit-point bar, the particle effects, the projectiles and the beam, the key and the
// coin labels. Each adds its objects under `root` and fills the unit's fields that name them.
#include <cstdint>

#include "core/animal_type.h"
#include "platform/scene3d/character_look.h"

class Ally;
class BattleUnit;
class Enemy;
namespace zg {
class GameObject;
}

namespace unit_parts {

// Clip lengths of the strike states; a unit draws one at random per strike.
inline constexpr float kMeleeStrikes[] = {0.5f, 0.6f, 0.7f};
inline constexpr float kRangedStrikes[] = {0.6f, 0.75f};
inline constexpr float kDieSeconds = 1.0f;
inline constexpr int kThrowsPerUnit = 3;
inline constexpr int kHitEffects = 3;
inline constexpr int kCoinLabels = 3;

// "body" (turned to face the target) -> "model" (figure and animator) -> "dau_end" (the head),
// and the right hand "ban tay phai_end" under the model. Sets body, anim, attacks and the clip
// names; returns the figure's height.
float add_figure(zg::GameObject& root, BattleUnit& unit, const zg::CharacterLook& look, zg::FigureTint tint);
// The bar over the head at `height`; green for allies, red for enemies.
void add_hp_bar(zg::GameObject& root, BattleUnit& unit, float height, bool enemy);
// The unit's rank over its health bar, readable at a glance at phone size: one to three
// diamonds for its step inside a tier of three evolutions, in the tier's metal (bronze, silver,
// gold, emerald, amethyst). Hidden with the bar.
void add_rank_pips(zg::GameObject& root, int32_t evolution_index);
// Which unit the common effects are for.
struct CommonEffects {
    bool enemy = false;  // the hit colour of the enemy side
    bool e7 = false;     // the looping aura of evolution e7
};
// Hit effects, death, strike splash and (e7) aura of either side.
void add_common_effects(zg::GameObject& root, BattleUnit& unit, CommonEffects which);
// Appear, special appear and buff of an ally.
void add_ally_effects(zg::GameObject& root, Ally& ally);
void add_ally_throws(zg::GameObject& root, Ally& ally, evolution e);
void add_enemy_throws(zg::GameObject& root, Enemy& enemy, evolution e);
// The beam, from the tip of the held emitter.
void add_beam(zg::GameObject& root, Ally& ally, const zg::CharacterLook& look);  // after add_figure
// The key an enemy may carry, hidden, with the KeyFlight that takes it to its slot once dropped.
void add_key(zg::GameObject& root, Enemy& enemy, float height);
void add_coin_labels(zg::GameObject& root, Enemy& enemy, float height);

}  // namespace unit_parts
