/*
 * Keeps the enemies' projectile on a living ally: when the ally given to SetMove is gone or dead,
 * LiveTarget takes the one nearest the projectile, not the thrower, or returns null if none lives.
 */
#include "battle/ArrowEnemy.h"

#include "battle/Ally.h"
#include "battle/LevelControl.h"
#include "platform/game_object.h"

void ArrowEnemy::SetMove(bool team, const zg::Vec3& startpos, Ally* t, int32_t dmg, float spd) {
    Launch(team, startpos, dmg, spd);
    target = t;
}

Ally* ArrowEnemy::AllyGetAllyNearest() const {
    const LevelControl* lc = LevelControl::instance;
    return lc ? BattleUnit::NearestAlive(lc->allies, transform().position()) : nullptr;
}

BattleUnit* ArrowEnemy::LiveTarget() {
    Ally* t = target.get();
    if (!t || t->dead) {
        t = AllyGetAllyNearest();
        if (t) target = t;
    }
    return t;
}
