// The services pump every frame of every run: once settled they allocate nothing.
// GCC cannot see that the replaced operator new below is malloc, and warns where gtest's inline
// code deletes what it allocated.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/services/analytics_client.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/services/notification_service.h"
#include "platform/services/rewarded_ads_network.h"
#include "service_fixture.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// Replaced for this test program only, to count what the frames allocate.
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace zg;

namespace {

class SettledServices : public zg::testing::ServiceTest {};

TEST_F(SettledServices, FramesAndOneShotSoundsAllocateNothing) {
    engine.ads().initialise("key", nullptr);
    engine.ads().load("unit", {});
    engine.analytics().check_dependencies(nullptr);
    engine.device().lifecycle().add_pause_listener([](bool) {});
    NotificationService& n = engine.notifications();
    n.register_channel({"daily", "Daily", ""});
    n.schedule({1, "t", "x", "", "", "daily", engine.device().clock().now() + kSecondsPerDay, std::nullopt});
    const AudioClip& tick = engine.audio().add_clip(synth::make_clip("a_clip_with_a_long_name", synth::tone(900, 0.01f)));
    AudioPlayer* player = engine.create("speaker")->add_component<AudioPlayer>();
    // Enough sounds to fill the headless backend's history once.
    for (int i = 0; i < 300; ++i) {
        player->play_one_shot(tick);
        frames(1);
    }

    g_allocations = 0;
    g_counting = true;
    static void* volatile probe;
    probe = ::operator new(16);  // the counter itself works
    ::operator delete(probe);
    ASSERT_EQ(g_allocations.load(), 1);
    g_allocations = 0;
    for (int i = 0; i < 120; ++i) {
        player->play_one_shot(tick);
        engine.step(zg::testing::kDt);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_TRUE(engine.ads().can_show());
    EXPECT_TRUE(engine.analytics().ready());
}

}  // namespace
