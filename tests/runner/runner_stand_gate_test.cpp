// A gate between a backward track's finish and its last stand: the squad takes it on its way to
// the stand, after the final wave was sized, so the stand ends with what the gate brought over the
// one member the wave spares. A squad that has already won takes nothing more.
#include "runner_fixture.h"

namespace {

using namespace runner_test;

class RunnerStandGate : public RunnerFixture {
protected:
    void SetUp() override {
        Run_DataMap data;
        data.forward = false;
        data.boards = {gate(401.0f, Calculator::Addition, 5)};  // the stand's centre is at 402
        add_track(data, {.finish_z = 400.0f});
        boot();
    }
    // The squad of n runs from just before the finish into it; the chasers from the start of the
    // track are gone, those that come on the way are near.
    void to_finish(int32_t n) {
        play();
        squad->transform().set_position({0, 0, 390});
        squad->_rigid->move_position({0, 0, 390});
        lc->ClearEnemy();
        grow_to(n);
        for (int f = 0; f < 120 && !lc->endBackWard; ++f) frames(1);
        ASSERT_TRUE(lc->endBackWard);
    }
};

TEST_F(RunnerStandGate, TheGateAddsAfterTheWaveIsSizedAndTheStandKeepsWhatItBrought) {
    to_finish(3);
    EXPECT_EQ(lc->enemies.size(), 2u) << "one chaser fewer than the squad that touched the finish";
    seconds(0.6);
    EXPECT_EQ(squad->GetCount(), 8) << "the gate on the way to the stand";
    for (int f = 0; f < 60 * 10 && !squad->finished(); ++f) frames(1);
    ASSERT_TRUE(squad->finished());
    EXPECT_TRUE(lc->enemies.empty());
    EXPECT_EQ(squad->GetCount(), 6) << "each chaser took one member";
}

// Chasers arrive together and touch members in the same step: a member one of them took is not
// taken again, so a big squad loses one member a chaser, as a small one does (but for the few its
// shots bring down on the way).
TEST_F(RunnerStandGate, EachChaserOfABigWaveTakesItsOwnMember) {
    to_finish(60);
    EXPECT_EQ(lc->enemies.size(), 59u);
    for (int f = 0; f < 60 * 10 && !squad->finished(); ++f) frames(1);
    ASSERT_TRUE(squad->finished());
    EXPECT_GE(squad->GetCount(), 6) << "the gate's five and the one the wave spares";
    EXPECT_LE(squad->GetCount(), 9) << "chasers spent on a member already taken";
}

TEST_F(RunnerStandGate, ALoneSurvivorWinsAtTheFinishAndTakesNoGateAfterIt) {
    to_finish(1);
    ASSERT_TRUE(squad->finished()) << "the chasers drop at once";
    seconds(0.6);
    EXPECT_EQ(squad->GetCount(), 1) << "members joining a won squad would never become battle units";
    ASSERT_EQ(lc->boardChanges.size(), 1u);
    EXPECT_FALSE(lc->boardChanges.front()->passed());
}

}  // namespace
