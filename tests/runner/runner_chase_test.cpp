// Backward tracks: the chasers, the members' shots and the last stand at the finish.
#include <algorithm>

#include "platform/scene3d/character_model.h"
#include "platform/tween/tween_manager.h"
#include "runner/Run_Back_Bullet.h"
#include "runner_fixture.h"

namespace {

using namespace runner_test;

// Boots a backward track with its finish at 400 and leaves the squad waiting, so a test must call
// play() before anything runs. From there a test either lets the controller's loop send chasers or
// calls InsEnemyChase itself, with endBackWard raised to keep the loop quiet. Checks read the
// controller's enemies list, which a chaser leaves when it dies. Moving the squad just short of
// 400 brings on the finish without a long run.
class RunnerChase : public RunnerFixture {
protected:
    void SetUp() override {
        Run_DataMap data;
        data.forward = false;
        add_track(data, {.finish_z = 400.0f});
        boot();
    }
    // Chasers still on the list, alive.
    size_t chasers() const { return lc->enemies.size(); }
};

// Spawn times are not exposed, so they are read from the enemies list: a frame in which it grew
// counts as one arrival, and the gaps are the game time between arrivals.
TEST_F(RunnerChase, ChasersComeFasterForBiggerSquads) {
    play();
    squad->immortal = true;  // the chasers that reach the squad must not shrink it
    const auto gaps = [&](int32_t members) {
        grow_to(members);
        std::vector<double> out;
        double last = -1.0;
        size_t seen = chasers();
        for (int f = 0; f < 60 * 12; ++f) {
            frames(1);
            if (chasers() > seen) {
                const double t = engine.time().game_time;
                // The first arrival only starts the clock; a gap needs two.
                if (last >= 0) out.push_back(t - last);
                last = t;
            }
            // Taken on each frame, also after a loss, so that the next arrival counts as growth
            // even when the list is shorter than it once was.
            seen = chasers();
        }
        return out;
    };
    for (double g : gaps(2)) {
        EXPECT_GE(g, 1.0 - 1e-6);
        // An arrival is noticed only on a whole frame, so the upper limit gets one and a half
        // frames more: 2.0 + 0.025 s. The lower limit needs room for rounding alone.
        EXPECT_LE(g, 2.0 + 1.5 / 60);
    }
    for (double g : gaps(10)) {
        EXPECT_GE(g, 0.5 - 1e-6);
        EXPECT_LE(g, 1.5 + 1.5 / 60);
    }
}

TEST_F(RunnerChase, MembersAimTheirGunAndChasersAreCrowdFigures) {
    play();
    squad->immortal = true;
    grow_to(4);
    lc->InsEnemyChase();
    frames(2);
    for (const auto& m : squad->allies) {
        EXPECT_TRUE(m->figure->crowd());
        EXPECT_EQ(m->figure->crowd_item(), zg::CharacterItem::Gun) << "drawn in the figure's hand";
    }
    ASSERT_FALSE(lc->enemies.empty());
    EXPECT_TRUE(lc->enemies.front()->skinnedMeshRenderer->crowd());
}

// EndBackWard brings the list to one less than the squad from either side. With six members the
// target is five: two live chasers gain three more, and nine lose four.
TEST_F(RunnerChase, FinalWaveIsOneLessThanTheSquadWithFullHealth) {
    play();
    squad->immortal = true;
    grow_to(6);
    lc->InsEnemyChase();
    lc->InsEnemyChase();
    lc->endBackWard = true;  // no more from the loop
    frames(1);
    const size_t before = chasers();
    // No frame is stepped from here to the end of the test, so the lowered flag lets no chaser in
    // and the counts change only through the calls below.
    lc->endBackWard = false;
    ASSERT_GE(before, 2u);
    // Trim to exactly two live chasers first.
    while (chasers() > 2) lc->enemies.back()->Damage(Run_LevelController::kClearDamage);
    lc->EndBackWard();
    EXPECT_EQ(chasers(), 5u);
    for (const auto& e : lc->enemies) EXPECT_FLOAT_EQ(e->_curHp, 100.0f);

    for (int i = 0; i < 4; ++i) lc->InsEnemyChase();
    ASSERT_EQ(chasers(), 9u);
    // Both are picked before the call, because the list is cut from its back: of nine, the newest
    // goes and the one at index 4 is the last to stay.
    const zg::Ref<Run_Enemy> newest = lc->enemies.back();
    const zg::Ref<Run_Enemy> fifth = lc->enemies[4];
    lc->EndBackWard();
    EXPECT_EQ(chasers(), 5u);
    EXPECT_TRUE(newest->dead());
    EXPECT_FALSE(fifth->dead());
}

// Damage works at once, so no frame is needed between shots. Fifteen shots for a fresh chaser and
// about 500 for a health of 100 both fit a damage of about 0.2.
TEST_F(RunnerChase, ShotsWearChasersDown) {
    play();
    lc->endBackWard = true;  // no spawns of its own
    lc->InsEnemyChase();
    Run_Enemy* e = lc->enemies.back().get();
    for (int i = 0; i < 14; ++i) e->Damage(Run_Back_Bullet::kDamage);
    EXPECT_FALSE(e->dead());
    e->Damage(Run_Back_Bullet::kDamage);
    EXPECT_TRUE(e->dead());  // the 15th shot
    EXPECT_EQ(std::count(lc->enemies.begin(), lc->enemies.end(), zg::Ref<Run_Enemy>(e)), 0);
    // A health of 100 takes about 500.
    lc->InsEnemyChase();
    Run_Enemy* tough = lc->enemies.back().get();
    tough->AddHp();
    int shots = 0;
    // The limit ends the loop if the health stops falling; the count of 1000 then fails the check
    // below.
    while (!tough->dead() && shots < 1000) {
        tough->Damage(Run_Back_Bullet::kDamage);
        ++shots;
    }
    // One shot either way allows for the rounding that hundreds of small subtractions add up.
    EXPECT_NEAR(shots, 500, 1);
}

TEST_F(RunnerChase, MembersShootBackAndAShotThatMissesReturnsAfterTwoAndAHalfSeconds) {
    play();
    lc->endBackWard = true;
    seconds(1.0);
    ASSERT_FALSE(pool().runBullet.actives.empty());
    // The front of the active list is the oldest shot, about 1.4 s old here; 1.6 s later it is
    // past its 2.5 s.
    const zg::Ref<zg::GameObject> shot = pool().runBullet.actives.front();
    ASSERT_TRUE(shot->active_self());
    EXPECT_FLOAT_EQ(shot->get_component<zg::Rigidbody>()->velocity().z, -20.0f);
    const size_t before = pool().runBullet.actives.size();
    // Shots go every half second; the first one fired near 0.1 s after the run began.
    seconds(1.6);
    EXPECT_FALSE(shot->active_self());
    // At one shot every half second, a lone member fires at most four times in 1.6 s.
    EXPECT_LE(pool().runBullet.actives.size(), before + 4);
}

// The final wave is one less than the squad, so for a single member it is zero: the chasers
// already out are cleared and the win follows directly.
TEST_F(RunnerChase, ALoneSurvivorWinsAtTheFinishWithoutAFight) {
    play();
    lc->InsEnemyChase();
    lc->InsEnemyChase();
    squad->transform().set_position({0, 0, 395});
    // The body is moved along with the transform, so that physics and scene agree on the new place
    // before the next step.
    squad->_rigid->move_position({0, 0, 395});
    seconds(1.0);
    EXPECT_TRUE(lc->endBackWard);
    EXPECT_TRUE(lc->enemies.empty());
    EXPECT_TRUE(squad->finished());
    EXPECT_EQ(run_events().back(), "run_level_win_1 1=1");
}

// An empty enemies list during the last stand means a win, and a rebuild empties it as well. The
// stand of the abandoned attempt must not take that for its victory.
TEST_F(RunnerChase, PlayAgainDuringTheLastStandDoesNotWinTheNewAttempt) {
    play();
    grow_to(4);
    squad->transform().set_position({0, 0, 399});
    squad->_rigid->move_position({0, 0, 399});
    frames(3);
    ASSERT_TRUE(lc->endBackWard);
    ASSERT_EQ(chasers(), 3u);
    squad->RemoveAlly(squad->GetCount());
    ASSERT_TRUE(shown(stage.canvas->lose));
    // Play again rebuilds the track, which clears every enemy.
    stage.canvas->PlayAgain();
    // Time for a leftover wait on the empty list to act, if one were still running.
    seconds(1.0);
    EXPECT_FALSE(squad->finished());
    EXPECT_TRUE(shown(stage.canvas->btnPlay));
    EXPECT_EQ(squad->GetCount(), 1);
    // The finish acts again on the new attempt.
    play();
    squad->transform().set_position({0, 0, 395});
    squad->_rigid->move_position({0, 0, 395});
    seconds(1.0);
    EXPECT_TRUE(squad->finished());
}

TEST_F(RunnerChase, AReviveClearsTheChasersAndNoMoreComeUntilTheFinish) {
    play();
    seconds(4.0);
    ASSERT_FALSE(lc->enemies.empty());
    squad->RemoveAlly(squad->GetCount());
    ASSERT_TRUE(shown(stage.canvas->lose));
    stage.canvas->Revive();
    frames(6);  // the video opens, plays and pays
    EXPECT_FALSE(shown(stage.canvas->lose));
    EXPECT_TRUE(lc->enemies.empty());
    EXPECT_EQ(squad->GetCount(), 1);
    EXPECT_TRUE(squad->_isMove);
    // Long enough to tell: the two-member squad in the first test gets a chaser at least about
    // every 2 s.
    seconds(5.0);
    EXPECT_TRUE(lc->enemies.empty());
    EXPECT_EQ(run_events().back(), "run_player_revive_lv_1 1=1");
}

}  // namespace

namespace {

using namespace runner_test;

// The same backward track as above, for a stand arranged by hand: the squad is stopped on the way
// and a single chaser is put in place, without going through the finish.
class RunnerLastStand : public RunnerFixture {
protected:
    void SetUp() override {
        Run_DataMap data;
        data.forward = false;
        add_track(data, {.finish_z = 400.0f});
        boot();
    }
};

// The chaser starts inside the row, where the shots don't reach it, so contact must settle the
// fight. It costs one member and the chaser itself, leaving three of four.
TEST_F(RunnerLastStand, AChaserThatGetsBetweenTheMembersOfTheRowTakesOneAndTheStandGoesOn) {
    play();
    grow_to(4);
    squad->Stop();
    squad->runFormation->FormationRectangle(squad->allies);  // an even row leaves its middle free
    // The members need time to walk to their places in the row before the chaser is set among
    // them.
    seconds(1.0);
    lc->endBackWard = true;  // no more from the loop
    lc->ClearEnemy();
    seconds(1.0);
    ASSERT_EQ(squad->GetCount(), 4);
    lc->InsEnemyChase();
    ASSERT_EQ(lc->enemies.size(), 1u);
    Run_Enemy* chaser = lc->enemies.back().get();
    // A tween still running on the new chaser would carry it away from the position set next.
    engine.tweens().kill(&chaser->game_object());
    // In the row's middle, out of the members' line of fire.
    chaser->transform().set_position(squad->transform().position() + zg::Vec3(0, 0, 0.2f));
    chaser->Chase();
    seconds(1.0);
    EXPECT_TRUE(chaser->dead());
    EXPECT_EQ(squad->GetCount(), 3);
}

}  // namespace
