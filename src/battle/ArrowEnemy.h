#pragma once
// The projectile of ranged enemies: homes on an ally and hurts the first living ally it touches,
// with an impact effect.
#include "battle/Projectile.h"

class Ally;

class ArrowEnemy : public Projectile {
public:
    zg::Ref<Ally> target;

    void SetMove(bool allyteam, const zg::Vec3& startpos, Ally* target, int32_t damage, float speed);
    // The nearest living ally of the battle, measured from the projectile.
    Ally* AllyGetAllyNearest() const;

protected:
    BattleUnit* LiveTarget() override;
    void ForgetTarget() override { target.reset(); }
    float HideDelay() const override { return 1.0f; }
    bool PlaysEndParticle() const override { return true; }
};
