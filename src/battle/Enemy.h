#pragma once
// One unit of the level's army. Fights like an ally seen from the other side; every hit it takes
// pays the player coins at once (a floating "$" label over it), and one enemy object in seven
// carries a key for the lucky box, dropped when it dies.
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/BattleUnit.h"
#include "platform/sequence.h"

class Ally;
class ArrowEnemy;
namespace zg {
class Text;
}

class Enemy : public BattleUnit {
public:
    // Set in the template.
    std::vector<zg::Ref<ArrowEnemy>> throw_objects;
    zg::Ref<zg::ParticleEffect> par_aura;
    std::vector<zg::Ref<zg::Text>> txt_moneys;  // each has a second label of the same text as its first child
    zg::Ref<zg::GameObject> key_drop;

    // Built when the object first runs.
    FifoQueue<zg::Ref<ArrowEnemy>> throw_objects_queue;
    FifoQueue<zg::Ref<zg::Text>> txt_moneys_queue;
    float text_show_at = -1000.0f;

    // Run-time state.
    zg::Ref<Ally> ally_move_to;
    zg::Ref<Ally> ally_attack_to;
    zg::SequenceHandle ieAttacking;

    Enemy() { anim_speed = 1.5f; }

    void SetData(const unit_stats& data);
    void StartAttack();
    void TakeDamage(int32_t damage, bool byArrow);
    void TakeDamageByArrow(int32_t damage, const zg::Vec3& pos);
    Ally* AllyGetAllyNearest() const;
    void Dead();
    // Coins one hit of `damage` pays, from the stored levels and the level index (64-bit); never
    // negative.
    int64_t CoinForHit(int32_t damage) const;

    void awake() override;
    void start() override;
    void update() override;
    void on_disable() override;
    void on_destroy() override;
    void on_trigger_enter(zg::Collider& other) override;
    void on_trigger_stay(zg::Collider& other) override;
    void on_trigger_exit(zg::Collider& other) override;

    static constexpr float kLabelSpacing = 0.3f;  // seconds between two coin labels
    // Where successive coin labels start across the enemy (world units): fast hits fan out
    // instead of stacking into one blur.
    static constexpr float kLabelSpread[] = {0.0f, -0.55f, 0.55f};
    static constexpr int32_t kKeyOdds = 7;  // one enemy object in seven carries a key

private:
    // False when the store could not take the coins (see LevelControl::PayFightCoins).
    bool PayCoins(int64_t c);
    void DropKey();
    zg::Sequence IEThrowing();
    zg::Sequence IEFirstRun();
    zg::Sequence IECoinLabel(int64_t c);

    int32_t label_turn_ = 0;        // which place of kLabelSpread the next coin label takes
    zg::Vec3 key_local_pos_{0.0f};  // the key's place on the enemy, as built
    zg::Vec3 key_local_scale_{1.0f};
};
