#pragma once
// The projectile of ranged allies: homes on an enemy and hurts the first living enemy it touches,
// its target or not. Each unit owns a few and throws them in turn.
#include "battle/Projectile.h"

class Enemy;

class ArrowAlly : public Projectile {
public:
    zg::Ref<Enemy> target;

    void SetMove(bool allyteam, const zg::Vec3& startpos, Enemy* target, int32_t damage, float speed);
    // The nearest living enemy of the battle, measured from the projectile.
    Enemy* getNearestEnemy() const;

protected:
    BattleUnit* LiveTarget() override;
    void ForgetTarget() override { target.reset(); }
    float HideDelay() const override { return 0.5f; }
};
