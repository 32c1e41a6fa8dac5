#pragma once
// One unit of the player's army on the board. Placed by the battle controller, dragged and
// merged before the fight (picking is here, the drop in GridSelection), then fights on its own:
// melee units walk to the nearest living enemy and strike on contact, ranged units throw
// projectiles, laser units fire their beam.
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/BattleUnit.h"
#include "platform/sequence.h"

class Enemy;
class ArrowAlly;
class LaserBeam;
namespace zg {
class Outline;
}

// What Ally::SetData is told of the placement.
struct AllyDataOptions {
    bool is_merge = false;      // the unit a merge makes
    bool from_btn_buy = false;  // bought or otherwise added to the team: the appear effect plays
};

class Ally : public BattleUnit {
public:
    // The ally being dragged, or none.
    static inline zg::Ref<Ally> current;

    // Set in the template.
    std::string fly_up = "fly_up", fly_down = "fly_down";
    std::vector<zg::Ref<ArrowAlly>> throw_objects;
    zg::Ref<zg::ParticleEffect> par_appear, par_special_appear, par_buff, aura_Partical;
    zg::Ref<LaserBeam> beam;

    // Found when the object first runs.
    zg::Ref<zg::Outline> outline;
    FifoQueue<zg::Ref<ArrowAlly>> throw_objects_queue;

    // Run-time state.
    zg::Ref<zg::GameObject> grid;  // the board cell
    zg::Ref<Enemy> enemy_move_to;
    zg::Ref<Enemy> enemy_attack_to;
    zg::SequenceHandle ieAttacking;

    void SetData(const unit_stats& data, AllyDataOptions options = {});
    void StartAttack();
    void TakeDamage(int32_t damage, bool byArrow);
    void TakeDamageByArrow(int32_t damage, const zg::Vec3& pos);
    void StartSpecialAppear();
    void EndSpecialAppear();
    Enemy* getNearestEnemy() const;
    // Picking: a touch that begins on the unit (the board's drag handling calls this).
    void OnMouse();
    void PlayAnimFlyDown();
    void Dead();

    void awake() override;
    void start() override;
    void update() override;
    void on_trigger_enter(zg::Collider& other) override;
    void on_trigger_stay(zg::Collider& other) override;
    void on_trigger_exit(zg::Collider& other) override;

private:
    // The throwing sequence, or with `laser` the laser sequence.
    zg::Sequence IEThrowing(bool laser);
    zg::Sequence IESetAnimSpeed();
};
