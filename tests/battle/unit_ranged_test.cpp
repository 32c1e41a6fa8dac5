// Ranged and laser units: the wind-up, the re-targeting when the target falls, the launch, and the
// end of the sequence when the other side is gone.
#include "battle/ArrowAlly.h"
#include "battle/ArrowEnemy.h"
#include "battle/LaserBeam.h"
#include "platform/anim/line_renderer.h"
#include "unit_fixture.h"

namespace unit_test {
namespace {

class RangedTest : public UnitFixture {};

TEST_F(RangedTest, ThrowsAfterTheWindUpAndAThirdOfTheStrikeAndRestartsAFullWindUpOnANewTarget) {
    Enemy* first = enemy(animal_type::animal, {0, 0, 8});
    Enemy* second = enemy(animal_type::animal, {0, 0, 9});
    Ally* a = ally(animal_type::human, {0, 0, 0});
    frames(1);
    a->attacks = {"attack_1"};  // 0.6 s: the throw leaves a third of it in, 0.2 s
    ASSERT_FLOAT_EQ(a->ClipLength("attack_1"), 0.6f);
    ASSERT_EQ(a->throw_objects_queue.size(), 3u);
    const ArrowAlly* arrows[3] = {a->throw_objects[0].get(), a->throw_objects[1].get(), a->throw_objects[2].get()};
    a->StartAttack();
    // Wind-up 1.3333 - 0.14 = 1.1933 s (72 frames), then 0.2 s (12 frames).
    int shown = 0;
    for (int i = 1; i <= 100 && !shown; ++i) {
        engine.step(kDt);
        if (arrows[0]->game_object().active_self()) shown = i;
    }
    EXPECT_EQ(shown, 84);
    EXPECT_EQ(arrows[0]->target.get(), first);
    EXPECT_EQ(arrows[0]->damage, a->damage);
    EXPECT_FLOAT_EQ(arrows[0]->speed, 200.0f);

    // The target falls half way through the next wind-up: a full wind-up on the new nearest.
    frames(30);
    first->dead = true;
    shown = 0;
    for (int i = 1; i <= 200 && !shown; ++i) {
        engine.step(kDt);
        if (arrows[1]->game_object().active_self()) shown = i;
    }
    EXPECT_EQ(shown, 1 + 72 + 12);
    EXPECT_EQ(arrows[1]->target.get(), second);
    EXPECT_EQ(a->getNearestEnemy(), second);
    EXPECT_FALSE(arrows[2]->game_object().active_self());
}

TEST_F(RangedTest, TheSequenceEndsOnceNoEnemyIsLeft) {
    Enemy* only = standing(enemy(animal_type::animal, {0, 0, 30}));
    Ally* a = ally(animal_type::human, {0, 0, 0});
    frames(1);
    a->StartAttack();
    frames(40);
    only->TakeDamage(100000, false);
    ASSERT_TRUE(lc->enemies.empty());
    frames(400);
    for (const auto& t : a->throw_objects) EXPECT_FALSE(t->game_object().active_self());
    // A new enemy is not taken up: the sequence has ended.
    enemy(animal_type::animal, {0, 0, 6});
    frames(200);
    for (const auto& t : a->throw_objects) EXPECT_FALSE(t->game_object().active_self());
}

TEST_F(RangedTest, AnEnemyThrowerThrowsAtTheNearestAlly) {
    Ally* target = ally(animal_type::animal, {0, 0, 0});
    Enemy* e = enemy(animal_type::human, {0, 0, 7});
    frames(1);
    e->attacks = {"attack_1"};
    e->StartAttack();
    frames(84);
    const ArrowEnemy* arrow = e->throw_objects[0].get();
    ASSERT_TRUE(arrow->game_object().active_self());
    EXPECT_EQ(arrow->target.get(), target);
    EXPECT_FALSE(arrow->allyteam);
    EXPECT_NEAR(e->body->transform().euler_angles().y, 180.0f, 1e-3f);  // faces the ally at -z
}

TEST_F(RangedTest, ALaserUnitThrowsNothingAndOnlyItsBeamHurts) {
    Enemy* target = standing(enemy(animal_type::animal, {0, 0, 6}));
    Ally* a = ally(animal_type::human, {0, 0, 0}, 1000, 10, kLaserEvolution);
    ASSERT_EQ(a->animalType, animal_type::humanLaser);
    ASSERT_TRUE(a->throw_objects.empty());
    ASSERT_TRUE(a->beam);
    frames(1);
    a->attacks = {"attack_1"};
    a->StartAttack();
    // Wind-up 72 frames, charge 1 s, a third of the strike 12 frames: the beam shows; it reaches
    // the enemy 0.25 s (15 frames) later.
    EXPECT_EQ(hit_frames(*target, 250), (std::vector<int>{72 + 60 + 12 + 15}));
    EXPECT_EQ(target->curhp, 1000 - a->damage);
}

// In a bonus level a thrower draws its aiming line at each throw. When the last enemy falls while
// the thrower is in its strike, the sequence ends with the line still drawn; the unit's next
// placement must not bring it onto the board.
TEST_F(RangedTest, TheAimingLineOfABonusLevelIsGoneWhenTheUnitIsPlacedAgain) {
    BonusOn();
    Enemy* target = standing(enemy(animal_type::animal, {0, 0, 8}));
    Ally* a = ally(animal_type::human, {0, 0, 0});
    frames(1);
    a->attacks = {"attack_1"};
    a->StartAttack();
    frames(72 + 12);  // the first throw
    ASSERT_EQ(a->line->position_count(), 2);
    frames(72 + 6);  // half way through the next strike
    target->TakeDamage(100000, false);
    frames(30);
    ASSERT_EQ(a->line->position_count(), 2);
    BonusOff();
    a->SetData(stats(1000, 10));
    EXPECT_EQ(a->line->position_count(), 0);
}

// The level ends while the beam still shows: when its target fell before the beam reached it (it
// stays drawn, with nothing to hit), or within the 1.2 s after its hit (the hide was cut short).
// The unit's object goes back to the pool and comes out again for the next level.
TEST_F(RangedTest, AReusedLaserUnitBringsNoBeamOfItsLastFightIntoTheNext) {
    struct Case {
        const char* name;
        int frames_after_shown;  // the beam shows in frame 72 + 60 + 12 of the fight
        bool kill_target;        // another unit finishes the target before the beam arrives
    };
    for (const Case c : {Case{"target fell on the way", 5, true}, Case{"hit, then the level ended", 20, false}}) {
        SCOPED_TRACE(c.name);
        lc->enemies.clear();
        lc->allies.clear();
        Enemy* old_target = standing(enemy(animal_type::animal, {0, 0, 6}));
        Ally* a = ally(animal_type::human, {0, 0, 0}, 1000, 10, kLaserEvolution);
        frames(1);
        a->attacks = {"attack_1"};
        a->StartAttack();
        frames(72 + 60 + 12 + c.frames_after_shown);
        ASSERT_TRUE(a->beam->game_object().active_self());
        if (c.kill_target) old_target->TakeDamage(100000, false);
        frames(1);

        // The next level: the pool takes both back, the ally comes out again.
        engine.destroy(&old_target->game_object());
        lc->enemies.clear();
        lc->allies.clear();
        a->game_object().set_active(false);
        a->game_object().set_active(true);
        a->SetData(stats(1000, 10));
        Enemy* next = standing(enemy(animal_type::animal, {0, 0, 6}));
        EXPECT_FALSE(a->beam->game_object().active_self());
        // Preparing the board hurts nobody.
        EXPECT_EQ(hit_frames(*next, 60), std::vector<int>{});
        // And the beam hurts again in the fight.
        a->StartAttack();
        EXPECT_EQ(hit_frames(*next, 250), (std::vector<int>{72 + 60 + 12 + 15}));
        engine.destroy(&next->game_object());
        engine.destroy(&a->game_object());
        frames(1);
    }
}

}  // namespace
}  // namespace unit_test
