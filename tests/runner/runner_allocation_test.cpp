// A steady run allocates nothing once the pools have grown.
#include "runner_fixture.h"
#include "support/allocation_counter.h"

namespace {

using namespace runner_test;

class RunnerAllocation : public RunnerFixture {
protected:
    // An immortal squad of `members` running a long backward track for 20 s: the pools of shots
    // and chasers, the broadphase and the chaser list grown to what the run keeps in play.
    void warm_backward_run(int32_t members) {
        Run_DataMap backward;
        backward.forward = false;
        add_track(backward, {.finish_z = 1000.0f});
        boot();
        play();
        squad->immortal = true;
        grow_to(members);
        seconds(20.0);
    }
    // Allocations made by the next two seconds of frames.
    long allocations_in_two_seconds() {
        zg::testing::AllocationCounter counter;
        frames(120);
        counter.stop();
        return counter.count();
    }
};

TEST_F(RunnerAllocation, ASteadyRunFrameAllocatesNothing) {
    add_track({}, {.finish_z = 1000.0f});
    boot();
    play();
    grow_to(12);
    engine.input().set_joystick_axis(0.3f);
    seconds(3.0);
    EXPECT_EQ(allocations_in_two_seconds(), 0);
    EXPECT_TRUE(squad->_isMove);
}

TEST_F(RunnerAllocation, ASteadyBackwardRunWithShotsAndChasersAllocatesNothing) {
    warm_backward_run(8);
    EXPECT_EQ(allocations_in_two_seconds(), 0);
    EXPECT_GT(pool().runBullet.actives.size(), 0u);
}

// A full squad on a backward track: hundreds of members in the layout and at its centre, a shot
// from each twice a second, chasers shot down and sent again.
TEST_F(RunnerAllocation, AFullSquadShootingBackAllocatesNothing) {
    warm_backward_run(Run_Control::kMaxMembers);
    EXPECT_EQ(allocations_in_two_seconds(), 0);
    EXPECT_EQ(squad->GetCount(), Run_Control::kMaxMembers);
    EXPECT_GT(pool().runBullet.actives.size(), 500u);
    EXPECT_GT(lc->enemies.size(), 0u);
}

}  // namespace
