// The tween phase allocates nothing once the pool has grown: tweens starting (paths included),
// looping, completing, being killed and going back to the pool.
#include "platform/tween/tween_manager.h"
#include "support/allocation_counter.h"
#include "tween_fixture.h"

using namespace zg;
using zg::testing::kDt;
using zg::testing::TweenTest;

namespace {

TEST_F(TweenTest, TheTweenPhaseAllocatesNothing) {
    GameObject* o = engine.create("o");
    double d = 0;
    int64_t n = 0;
    int completes = 0;
    for (int i = 0; i < 40; ++i) {
        tweens().move(*o, {1, 2, 3}, 0.5f).set_delay(0.2f).on_complete([&completes] { ++completes; });
        tweens().path(*o, {{1, 0, 0}, {1, 1, 0}, {0, 1, 1}}, 0.4f, PathType::CatmullRom).set_delay(0.3f);
        tweens().rotate(*o, {0, 90, 0}, 0.3f).set_loops(3, LoopType::Yoyo);
        tweens()
            .value<double>(
                nullptr, [&d] { return d; }, [&d](const double& v) { d = v; }, 5.0, 0.25f)
            .set_loops(-1, LoopType::Incremental);
        tweens()
            .value<int64_t>(
                o, [&n] { return n; }, [&n](const int64_t& v) { n = v; }, 1000, 2000.0f)
            .set_speed_based();
        tweens().delayed_call(0.5f, [&completes] { ++completes; });
    }
    const TweenHandle killed = tweens().scale(*o, 2.0f, 1.0f).handle();
    frames(1);  // the tweens above were made in this frame and start in the next

    zg::testing::AllocationCounter allocations;
    for (int i = 0; i < 90; ++i) {
        if (i == 10) tweens().kill(killed);
        tweens().update(kDt, kDt);
    }
    allocations.stop();

    EXPECT_EQ(allocations.count(), 0);
    EXPECT_EQ(completes, 80);
    EXPECT_EQ(tweens().active_count(), 40u);  // the endless incremental counts
}

}  // namespace
