// The tween phase allocates nothing once the pool has grown: tweens starting (paths included),
// looping, completing, being killed and going back to the pool.
// GCC cannot see that the replaced operator new below is malloc, and warns where gtest's inline
// code deletes what it allocated.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/tween/tween_manager.h"
#include "tween_fixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// Replaced for this test program only, to count what the tween phase allocates.
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace zg;
using zg::testing::TweenTest;
using zg::testing::kDt;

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
        tweens().value<double>(nullptr, [&d] { return d; }, [&d](const double& v) { d = v; }, 5.0, 0.25f)
            .set_loops(-1, LoopType::Incremental);
        tweens().value<int64_t>(o, [&n] { return n; }, [&n](const int64_t& v) { n = v; }, 1000, 2000.0f).set_speed_based();
        tweens().delayed_call(0.5f, [&completes] { ++completes; });
    }
    const TweenHandle killed = tweens().scale(*o, 2.0f, 1.0f).handle();
    frames(1);  // the tweens above were made in this frame and start in the next

    g_allocations = 0;
    g_counting = true;
    static void* volatile probe;
    probe = ::operator new(16);  // the counter itself works
    ::operator delete(probe);
    ASSERT_EQ(g_allocations.load(), 1);
    g_allocations = 0;
    for (int i = 0; i < 90; ++i) {
        if (i == 10) tweens().kill(killed);
        tweens().update(kDt, kDt);
    }
    g_counting = false;

    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(completes, 80);
    EXPECT_EQ(tweens().active_count(), 40u);  // the endless incremental counts
}

}  // namespace
