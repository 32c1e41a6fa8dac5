#include "battle/Enemy.h"
// STUB: the units helper replaces this file.
void Enemy::SetData(const unit_stats& data) { hp = data.hp; damage = data.damage; attack_dur = data.attack_dur; move_speed = data.move_speed; }
void Enemy::StartAttack() {}
void Enemy::Victory() {}
void Enemy::TakeDamage(int32_t, bool) {}
void Enemy::TakeDamageByArrow(int32_t, const zg::Vec3&) {}
Ally* Enemy::AllyGetAllyNearest() const { return nullptr; }
void Enemy::Dead() {}
int64_t Enemy::CoinForHit(int32_t) const { return 0; }
void Enemy::awake() {}
void Enemy::start() {}
void Enemy::update() {}
void Enemy::on_disable() {}
void Enemy::on_destroy() {}
void Enemy::on_trigger_enter(zg::Collider&) {}
void Enemy::on_trigger_stay(zg::Collider&) {}
void Enemy::on_trigger_exit(zg::Collider&) {}
