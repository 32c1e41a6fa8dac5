/*
 * Keeps the allies' projectile on a living enemy: SetMove launches it with a first target, and
 * LiveTarget swaps a lost or dead one for the enemy nearest the projectile, returning null when
 * none is left.
 */
#include "battle/ArrowAlly.h"

#include "battle/Enemy.h"
#include "battle/LevelControl.h"
#include "platform/game_object.h"

void ArrowAlly::SetMove(bool team, const zg::Vec3& startpos, Enemy* t, int32_t dmg, float spd) {
    Launch(team, startpos, dmg, spd);
    target = t;
}

Enemy* ArrowAlly::getNearestEnemy() const {
    const LevelControl* lc = LevelControl::instance;
    return lc ? BattleUnit::NearestAlive(lc->enemies, transform().position()) : nullptr;
}

BattleUnit* ArrowAlly::LiveTarget() {
    Enemy* t = target.get();
    if (!t || t->dead) {
        t = getNearestEnemy();
        if (t) target = t;
    }
    return t;
}
