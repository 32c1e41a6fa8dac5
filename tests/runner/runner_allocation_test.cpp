// A steady run allocates nothing once the pools have grown.
#include "runner_fixture.h"
#include "support/allocation_counter.h"

namespace {

using namespace runner_test;

class RunnerAllocation : public RunnerFixture {};

TEST_F(RunnerAllocation, ASteadyRunFrameAllocatesNothing) {
    add_track({}, {.finish_z = 1000.0f});
    boot();
    play();
    grow_to(12);
    engine.input().set_joystick_axis(0.3f);
    seconds(3.0);
    zg::testing::AllocationCounter counter;
    frames(120);
    counter.stop();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_TRUE(squad->_isMove);
}

}  // namespace

namespace {

using namespace runner_test;

TEST_F(RunnerAllocation, ASteadyBackwardRunWithShotsAndChasersAllocatesNothing) {
    Run_DataMap backward;
    backward.forward = false;
    add_track(backward, {.finish_z = 1000.0f});
    boot();
    play();
    squad->immortal = true;
    grow_to(8);
    seconds(20.0);  // pools of shots and chasers grown to what the run keeps in play
    squad->immortal = true;
    zg::testing::AllocationCounter counter;
    frames(120);
    counter.stop();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GT(pool().runBullet.actives.size(), 0u);
}

}  // namespace

namespace {

using namespace runner_test;

// A full squad on a backward track: hundreds of members in the layout and at its centre, a shot
// from each twice a second, chasers shot down and sent again.
TEST_F(RunnerAllocation, AFullSquadShootingBackAllocatesNothing) {
    Run_DataMap backward;
    backward.forward = false;
    add_track(backward, {.finish_z = 1000.0f});
    boot();
    play();
    squad->immortal = true;
    grow_to(Run_Control::kMaxMembers);
    seconds(20.0);  // the pools, the broadphase and the chaser list grown to the run's peaks
    squad->immortal = true;
    zg::testing::AllocationCounter counter;
    frames(120);
    counter.stop();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(squad->GetCount(), Run_Control::kMaxMembers);
    EXPECT_GT(pool().runBullet.actives.size(), 500u);
    EXPECT_GT(lc->enemies.size(), 0u);
}

}  // namespace
