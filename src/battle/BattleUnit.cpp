#include "battle/BattleUnit.h"
// STUB: the units helper replaces this file.
void BattleUnit::Face(const zg::Vec3&) {}
float BattleUnit::ClipLength(const std::string&) const { return 0.0f; }
const std::string& BattleUnit::RandomAttack() const { static const std::string none; return none; }
void BattleUnit::PlayNextHitEffect() {}
