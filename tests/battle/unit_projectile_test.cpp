// Projectiles and beams: homing, what they hit, when they hide.
#include "battle/ArrowAlly.h"
#include "battle/ArrowEnemy.h"
#include "battle/HpFill.h"
#include "battle/LaserBeam.h"
#include "platform/anim/line_renderer.h"
#include "platform/physics/rigidbody.h"
#include "unit_fixture.h"

namespace unit_test {
namespace {

// Fires arrows and a beam by hand at units placed on the board, then counts frames until hit
// points drop or an object hides. Projectiles are loaded through SetMove or SetLaser, and the
// engine is stepped while the test watches. The two helpers move the same engine as the tests, so
// a count starts where the last one stopped: the hide delay is measured from the frame of the hit.
// A frame is 1/60 s.
class ProjectileTest : public UnitFixture {
protected:
    // Steps until `unit` loses hit points; the frame number (1 = the next), or 0 within `n`.
    template <class Unit>
    int until_hit(Unit& unit, int n) {
        const int32_t before = unit.curhp;
        for (int i = 1; i <= n; ++i) {
            engine.step(kDt);
            if (unit.curhp != before) return i;
        }
        return 0;
    }
    // Steps until `o` is hidden; the frame number, or 0 within `n`.
    int until_hidden(const zg::GameObject& o, int n) {
        // The check comes after the step, so an object that was hidden before the call gives 1,
        // not 0.
        for (int i = 1; i <= n; ++i) {
            engine.step(kDt);
            if (!o.active_self()) return i;
        }
        return 0;
    }
};

TEST_F(ProjectileTest, HurtsTheFirstLivingEnemyOnItsWayAndPassesTheDead) {
    struct Case {
        bool blocker_dead;
        bool blocker_hit;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.blocker_dead ? "dead blocker" : "living blocker");
        lc->enemies.clear();
        Enemy* blocker = standing(enemy(animal_type::animal, {0, 0, 3}));
        Enemy* target = standing(enemy(animal_type::animal, {0, 0, 6}));
        Ally* a = ally(animal_type::human, {0, 0, 0});
        frames(1);
        if (c.blocker_dead) blocker->TakeDamage(100000, false);
        // Read after the kill, so the dead case compares with what death left rather than with
        // full hit points.
        const int32_t blocker_hp = blocker->curhp;
        ArrowAlly* arrow = a->throw_objects[0].get();
        // Aimed at the far enemy in both cases: the blocker at z = 3 stands on the line to z = 6,
        // so a living one is hit without being the target.
        arrow->SetMove(true, {0, 0.5f, 0.2f}, target, 7, 200.0f);
        frames(1);
        // Tuned at 60 frames a second: 200 / 60 units a second, towards the target's middle.
        EXPECT_NEAR(glm::length(arrow->rig->velocity()), 200.0f / 60.0f, 1e-4f);
        Enemy& hit = c.blocker_hit ? *blocker : *target;
        ASSERT_GT(until_hit(hit, 400), 0);
        EXPECT_EQ(hit.curhp, hit.hp - 7);
        const Enemy& missed = c.blocker_hit ? *target : *blocker;
        EXPECT_EQ(missed.curhp, c.blocker_hit ? target->hp : blocker_hp);
        EXPECT_TRUE(arrow->trigger_target);
        // Stops where it hit and shrinks, and is gone 0.5 s later.
        const zg::Vec3 at = arrow->transform().position();
        EXPECT_EQ(until_hidden(arrow->game_object(), 60), 30);
        EXPECT_LT(glm::distance(arrow->transform().position(), at), 1e-4f);
        for (Enemy* e : {blocker, target}) engine.destroy(&e->game_object());
        engine.destroy(&a->game_object());
        frames(1);
    }
}

// The bar's fill shrinks towards its left end; the point projectiles head for stays over the
// middle of the body whatever the hit points left.
TEST_F(ProjectileTest, TheAimPointStaysOverTheBodyAsTheHitPointBarEmpties) {
    Enemy* e = standing(enemy(animal_type::animal, {2, 0, 5}, 100));
    Ally* a = standing(ally(animal_type::animal, {-1, 0, 0}, 100));
    frames(1);
    const zg::Vec3 full[2] = {e->AimPoint(), a->AimPoint()};
    for (int32_t left : {60, 25, 1}) {
        SCOPED_TRACE(testing::Message() << left << " hit points left");
        // The damage is what brings the unit down to the wanted rest: 100 - 60 = 40, then 60 - 25
        // = 35, then 25 - 1 = 24. The last point keeps it alive.
        e->TakeDamage(e->curhp - left, false);
        a->TakeDamage(a->curhp - left, false);
        frames(13);
        // Must hold before the aim checks mean anything: the fill has to have shrunk already.
        ASSERT_NEAR(e->hp_fill->fill_amount(), left / 100.0f, 1e-4f);
        EXPECT_LT(glm::distance(e->AimPoint(), full[0]), 1e-4f);
        EXPECT_LT(glm::distance(a->AimPoint(), full[1]), 1e-4f);
    }
    EXPECT_NEAR(full[0].x, 2.0f, 1e-4f);
    EXPECT_NEAR(full[0].z, 5.0f, 1e-4f);
}

TEST_F(ProjectileTest, AnEnemyProjectilePlaysItsImpactAndHidesASecondAfterItsHit) {
    Ally* target = standing(ally(animal_type::animal, {0, 0, 0}));
    Enemy* e = enemy(animal_type::human, {0, 0, 4});
    frames(1);
    ArrowEnemy* arrow = e->throw_objects[0].get();
    arrow->SetMove(false, {0, 0.5f, 3.6f}, target, 9, 200.0f);
    ASSERT_GT(until_hit(*target, 400), 0);
    EXPECT_EQ(target->curhp, target->hp - 9);
    EXPECT_TRUE(arrow->endParticale->is_playing());
    EXPECT_EQ(until_hidden(arrow->game_object(), 100), 60);
}

TEST_F(ProjectileTest, ReTargetsWhenItsTargetFallsAndKeepsItsVelocityWithNoEnemyLeft) {
    Enemy* target = standing(enemy(animal_type::animal, {0, 0, 10}));
    Enemy* other = standing(enemy(animal_type::animal, {10, 0, 10}));
    Ally* a = ally(animal_type::human, {0, 0, 0});
    frames(1);
    ArrowAlly* arrow = a->throw_objects[0].get();
    arrow->SetMove(true, {0, 0.5f, 0.2f}, target, 5, 200.0f);
    // About 0.56 units of flight (10 x 3.33 / 60), so the target at z = 10 falls long before the
    // arrow arrives.
    frames(10);
    target->TakeDamage(100000, false);
    frames(2);
    EXPECT_EQ(arrow->target.get(), other);
    // The first target lay straight ahead at x = 0, so a positive x shows the turn towards the one
    // at x = 10.
    EXPECT_GT(arrow->rig->velocity().x, 0.0f);
    other->TakeDamage(100000, false);
    frames(1);
    const zg::Vec3 v = arrow->rig->velocity();
    frames(30);
    // Compared without a tolerance: with nobody left to aim at, the velocity must not be worked
    // out anew.
    EXPECT_EQ(arrow->rig->velocity(), v);
    EXPECT_TRUE(arrow->game_object().active_self());
}

TEST_F(ProjectileTest, ABeamHurtsOnceAtTheFirstFrameItHasShoneAQuarterSecondAndHides1_2SecondsLater) {
    Enemy* target = standing(enemy(animal_type::animal, {0, 0, 5}));
    Ally* a = ally(animal_type::human, {0, 0, 0}, 1000, 10, kLaserEvolution);
    frames(1);
    LaserBeam* beam = a->beam.get();
    beam->SetLaser(true, 33);
    beam->game_object().set_active(true);
    // The hit falls in frame 15 (15 / 60 = 0.25 s) and the hide 72 frames (1.2 s) later, in frame
    // 87; watching 96 frames also shows that there is no second hit.
    EXPECT_EQ(hit_frames(*target, 14 + 72 + 10), (std::vector<int>{15}));
    EXPECT_EQ(target->curhp, target->hp - 33);
    EXPECT_FALSE(beam->game_object().active_self());
    EXPECT_FALSE(beam->isImpact);

    // Shown again later, it starts from the muzzle.
    const int32_t hp = target->curhp;
    beam->SetLaser(true, 33);
    beam->game_object().set_active(true);
    frames(1);
    EXPECT_NEAR(beam->timePassed, 1.0f / 60.0f, 1e-6f);
    ASSERT_EQ(beam->lineOfSight->position_count(), 2);
    EXPECT_LT(glm::distance(beam->lineOfSight->position(1), target->transform().position()), 5.0f);
    // With the single frame above this makes 15 again, so the delay starts over at the second
    // showing.
    frames(14);
    EXPECT_EQ(target->curhp, hp - 33);
}

}  // namespace
}  // namespace unit_test
