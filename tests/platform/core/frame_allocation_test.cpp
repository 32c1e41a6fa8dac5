// Steady frames allocate nothing: updates, running timed sequences of every kind of wait, and the
// end-of-frame lists, once they have grown.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "support/allocation_counter.h"

using namespace zg;

namespace {

// Each component keeps two endless sequences running, one on timed waits and one on a condition,
// next to its plain update.
class Busy : public Component {
public:
    int ticks = 0;
    bool flag = false;
    void update() override { ++ticks; }
    void start() override {
        start_sequence(waits());
        start_sequence(conditions());
    }
    Sequence waits() {
        for (;;) {
            co_await wait_seconds(0.1f);
            co_await wait_realtime(0.05f);
            co_await next_frame();
        }
    }
    Sequence conditions() {
        for (;;) {
            co_await wait_until([this] { return ticks % 7 == 0; });
            // The condition holds for one frame in seven; waiting a frame here moves past it
            // before it is tested again.
            co_await next_frame();
        }
    }
};

TEST(FrameAllocation, SteadyFramesAllocateNothing) {
    Engine engine;
    for (int i = 0; i < 200; ++i) engine.create("busy")->add_component<Busy>();
    // Half a second of warm-up takes the timed waits through several rounds, so lists that grow on
    // first use have done so before counting starts.
    for (int i = 0; i < 30; ++i) engine.step(1.0 / 60.0);

    zg::testing::AllocationCounter allocations;
    for (int i = 0; i < 300; ++i) engine.step(1.0 / 60.0);
    // Counting stops before the checks, so that whatever they allocate is not included.
    allocations.stop();
    EXPECT_EQ(allocations.count(), 0);
    // 200 objects with two sequences each: all are still running, so the zero was not reached by
    // sequences ending early.
    EXPECT_EQ(engine.sequences().count(), 400u);
}

}  // namespace
