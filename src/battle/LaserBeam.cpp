/*
 * Turns elapsed time into a line that reaches an enemy, one hit and a delayed hide. SetLaser
 * stores the team and damage and enabling zeroes the clock; each update then keeps or picks a
 * target, redraws the line and, on arrival, deals the damage and starts IEHide. isImpact ties
 * these steps together, from the hit until the hide or the next showing.
 */
#include "battle/LaserBeam.h"

#include <algorithm>

#include "battle/Enemy.h"
#include "framework/ScrollTexture.h"
#include "platform/anim/line_renderer.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace {
constexpr float kSamePoint = 0.00001f;
}

void LaserBeam::awake() {
    ArrowAlly::awake();
    if (!lineOfSight) lineOfSight = get_component<zg::LineRenderer>();
    if (!scrollTexture) scrollTexture = get_component<ScrollTexture>();
}

void LaserBeam::on_enable() {
    timePassed = 0.0f;
    // A beam shown afresh has hit nothing yet, even if its last hide never ran.
    isImpact = false;
}

void LaserBeam::SetLaser(bool team, int32_t dmg) {
    trigger_target = false;
    allyteam = team;
    damage = dmg;
}

void LaserBeam::update() {
    Enemy* t = target.get();
    if (!t || t->dead) {
        t = getNearestEnemy();
        target = t;
        // Returning here leaves timePassed as it is, so a beam with no target does not use up its
        // reach time.
        if (!t) return;
    }
    timePassed += engine().time().delta_time;
    const zg::Vec3 from = transform().position();
    const zg::Vec3 to = t->transform().position();
    const float a = std::clamp(timePassed / kReachSeconds, 0.0f, 1.0f);
    // At 0.1 s a is 0.4 and the tip is 40 % of the way. At the end `to` itself is used, so
    // rounding cannot keep the tip outside kSamePoint.
    const zg::Vec3 tip = a >= 1.0f ? to : from + (to - from) * a;

    zg::LineRenderer* line = lineOfSight.get();
    if (line) {
        const int count = 2 + std::max(numSegments, 0);
        if (line->position_count() != count) line->set_position_count(count);
        line->set_position(0, from);
        line->set_position(1, tip);
        const zg::Vec3 extra = from + transform().up() * lenght;
        for (int i = 2; i < count; ++i) line->set_position(i, extra);
    }
    if (zg::GameObject* muzzle = beamStart.get()) {
        if (!muzzle->active_self()) muzzle->set_active(true);
        if (glm::length(to - muzzle->transform().position()) >= kSamePoint) muzzle->transform().look_at(to);
    }
    // The line keeps following the enemy after arrival, so only isImpact stops the damage from
    // repeating every frame.
    if (!isImpact && glm::length(tip - to) < kSamePoint) {
        t->TakeDamageByArrow(damage, from);
        start_sequence(IEHide());
        isImpact = true;
    }
}

zg::Sequence LaserBeam::IEHide() {
    co_await zg::wait_seconds(kHideSeconds);
    isImpact = false;
    if (zg::GameObject* muzzle = beamStart.get()) muzzle->set_active(false);
    game_object().set_active(false);
}
