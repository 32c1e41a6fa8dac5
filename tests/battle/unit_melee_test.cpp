// Melee fighting: the walk to the nearest foe, the contact that starts the strikes and their
// rhythm, the end of a contact, and what a unit does when hit.
#include <vector>

#include "battle/HpFill.h"
#include "platform/anim/animator.h"
#include "unit_fixture.h"

namespace unit_test {
namespace {

class MeleeTest : public UnitFixture {};

TEST_F(MeleeTest, FirstStrikeLandsAttackCycleMinusClipAfterContactThenEveryCycle) {
    Enemy* target = enemy(animal_type::animal, {0, 0, 0.5f});
    target->StartAttack();
    target->attacks = {};                     // stands and takes it: no strike of its own can land first
    target->animalType = animal_type::human;  // keeps it from walking or striking back
    Ally* a = ally(animal_type::animal, {0, 0, 0});
    a->attacks = {"attack_1"};  // 0.5 s clip
    ASSERT_FLOAT_EQ(a->ClipLength("attack_1"), 0.5f);
    a->StartAttack();
    int waited = 0;
    while (!a->attacking && waited < 10) {
        engine.step(kDt);
        ++waited;
    }
    ASSERT_TRUE(a->attacking);
    EXPECT_EQ(a->enemy_attack_to.get(), target);
    // 1.3333 - 0.5 = 0.8333 s after contact, then every 1.3333 s, one hit each: staying in
    // contact never starts a second strike sequence.
    EXPECT_EQ(hit_frames(*target, 300), (std::vector<int>{50, 130, 210, 290}));
    EXPECT_EQ(target->curhp, 1000 - 4 * a->damage);
}

TEST_F(MeleeTest, WalksToTheNearestEnemyFacingItAndStopsWalkingWhenTheContactEndsOnlyToWalkAgain) {
    Enemy* far = enemy(animal_type::human, {-20, 0, 0});
    Enemy* near = enemy(animal_type::human, {10, 0, 0});
    Ally* a = ally(animal_type::animal, {0, 0, 0});
    a->StartAttack();
    frames(60);
    EXPECT_EQ(a->enemy_move_to.get(), near);
    EXPECT_NEAR(a->transform().position().x, 3.0f, 1e-4f);  // 3 units a second
    EXPECT_NEAR(a->body->transform().euler_angles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(a->anim->is_in_state("walk"));

    // Into contact, then the enemy is taken away: the strikes stop, the walk resumes.
    frames(150);
    ASSERT_TRUE(a->attacking);
    near->transform().set_position({0, 0, 30});
    frames(2);
    EXPECT_FALSE(a->attacking);
    EXPECT_FALSE(a->enemy_attack_to);
    const zg::Vec3 before = a->transform().position();
    frames(10);
    EXPECT_GT(glm::distance(a->transform().position(), before), 0.4f);
    (void)far;
}

TEST_F(MeleeTest, NearestEnemySkipsTheDeadAndKeepsTheFirstOfEqualDistances) {
    Ally* a = ally(animal_type::animal, {0, 0, 0});
    EXPECT_EQ(a->getNearestEnemy(), nullptr);
    Enemy* first = enemy(animal_type::animal, {0, 0, 5});
    Enemy* same = enemy(animal_type::animal, {5, 0, 0});
    Enemy* closer = enemy(animal_type::animal, {0, 0, 3});
    Enemy* beyond = enemy(animal_type::animal, {0, 0, 200000});
    EXPECT_EQ(a->getNearestEnemy(), closer);
    closer->curhp = 1;
    closer->TakeDamage(5, false);
    ASSERT_TRUE(closer->dead);
    EXPECT_EQ(a->getNearestEnemy(), first);
    first->dead = true;
    EXPECT_EQ(a->getNearestEnemy(), same);
    same->dead = true;
    EXPECT_EQ(a->getNearestEnemy(), nullptr);  // 200000 units is beyond the search
    (void)beyond;
}

TEST_F(MeleeTest, HitsAreIgnoredOnceHitPointsAreGoneAndBonusLevelsHurtNoAlly) {
    Ally* a = ally(animal_type::animal, {0, 0, 0}, 30);
    frames(1);  // first run: the hit effects are queued
    a->StartAttack();
    const auto effects_played = [&] {
        int n = 0;
        for (const auto& p : a->atk_pars) n += p->is_playing() ? 1 : 0;
        return n;
    };
    BonusOn();
    a->TakeDamage(20, false);
    EXPECT_EQ(a->curhp, 30);
    EXPECT_EQ(effects_played(), 1);  // the hit shows all the same
    BonusOff();

    a->TakeDamage(20, false);
    frames(13);  // the bar's fill moves over 0.2 s
    EXPECT_NEAR(a->hp_fill->fill_amount(), 10.0f / 30.0f, 1e-4f);
    a->TakeDamageByArrow(25, {0, 0, 0});
    EXPECT_TRUE(a->dead);
    EXPECT_EQ(a->curhp, -15);
    EXPECT_TRUE(lc->allies.empty());
    EXPECT_EQ(lc->winstatus, winstatus::lose);
    EXPECT_FALSE(a->hp_fill->game_object().parent()->active_self());
    EXPECT_TRUE(a->anim->is_in_state("die"));

    frames(30);  // every effect of the earlier hits has ended
    a->TakeDamage(20, false);
    EXPECT_EQ(a->curhp, -15);
    EXPECT_EQ(effects_played(), 0);
}

TEST_F(MeleeTest, SetDataClearsEveryFightStateOfAReusedUnit) {
    Enemy* target = enemy(animal_type::human, {0, 0, 0.5f});
    Ally* a = ally(animal_type::animal, {0, 0, 0});
    a->StartAttack();
    frames(70);
    ASSERT_TRUE(a->attacking);
    ASSERT_LT(target->curhp, target->hp);
    a->TakeDamage(400, false);
    frames(5);
    a->SetData(stats(500, 20));
    EXPECT_FALSE(a->attacking || a->start_attack || a->dead || a->win);
    EXPECT_FALSE(a->enemy_attack_to || a->enemy_move_to);
    EXPECT_EQ(a->hp, 500);
    EXPECT_FLOAT_EQ(a->hp_fill->fill_amount(), 1.0f);
    EXPECT_TRUE(a->anim->is_in_state("idle"));
    EXPECT_NEAR(a->body->transform().euler_angles().y, 0.0f, 1e-3f);
    const int32_t hp_before = target->curhp;
    frames(200);  // no strike sequence survived the reset
    EXPECT_EQ(target->curhp, hp_before);
}

}  // namespace
}  // namespace unit_test
