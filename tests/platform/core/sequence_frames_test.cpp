// Sequence frames are reused: starting sequences in steady frames allocates nothing once as many
// have been alive at once before, and frames too large for the free lists still work.
#include <gtest/gtest.h>

#include <array>

#include "platform/engine.h"
#include "support/allocation_counter.h"

using namespace zg;

namespace {

// Starts a short sequence every frame; each lives three frames, so three are alive at a time.
class Spawner : public Component {
public:
    int finished = 0;
    void update() override { start_sequence(short_life()); }

private:
    Sequence short_life() {
        co_await next_frame();
        co_await next_frame();
        co_await next_frame();
        ++finished;
    }
};

class BigFrame : public Component {
public:
    int sum = 0;
    void start() override { start_sequence(big()); }

private:
    Sequence big() {
        std::array<int, 4096> values{};  // a frame of more than 16 KiB: straight from the heap
        for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i % 7);
        co_await next_frame();
        for (int v : values) sum += v;
    }
};

TEST(SequenceFrames, SequencesStartedEveryFrameAllocateNothingOnceTheirFramesAreReused) {
    Engine engine;
    Spawner* s = engine.create("spawner")->add_component<Spawner>();
    for (int i = 0; i < 10; ++i) engine.step(1.0 / 60);
    const int before = s->finished;
    zg::testing::AllocationCounter allocations;
    for (int i = 0; i < 300; ++i) engine.step(1.0 / 60);
    allocations.stop();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(s->finished - before, 300);
}

TEST(SequenceFrames, AFrameTooLargeForTheFreeListsStillRunsToItsEnd) {
    Engine engine;
    BigFrame* b = engine.create("big")->add_component<BigFrame>();
    for (int i = 0; i < 3; ++i) engine.step(1.0 / 60);
    int expected = 0;
    for (int i = 0; i < 4096; ++i) expected += i % 7;
    EXPECT_EQ(b->sum, expected);
}

}  // namespace
