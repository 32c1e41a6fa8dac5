#include "battle/Ally.h"
// STUB: the units helper replaces this file.
void Ally::SetData(const unit_stats& data, bool, bool) { hp = data.hp; damage = data.damage; attack_dur = data.attack_dur; move_speed = data.move_speed; }
void Ally::StartAttack() {}
void Ally::Victory() {}
void Ally::TakeDamage(int32_t, bool) {}
void Ally::TakeDamageByArrow(int32_t, const zg::Vec3&) {}
void Ally::StartSpecialAppear() {}
void Ally::EndSpecialAppear() {}
Enemy* Ally::getNearestEnemy() const { return nullptr; }
void Ally::OnMouse() {}
void Ally::PlayAnimFlyDown() {}
void Ally::Dead() {}
void Ally::awake() {}
void Ally::start() {}
void Ally::update() {}
void Ally::on_trigger_enter(zg::Collider&) {}
void Ally::on_trigger_stay(zg::Collider&) {}
void Ally::on_trigger_exit(zg::Collider&) {}
