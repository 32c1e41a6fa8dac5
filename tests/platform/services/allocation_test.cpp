// The services pump every frame of every run: once settled they allocate nothing.
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/services/analytics_client.h"
#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/services/notification_service.h"
#include "platform/services/rewarded_ads_network.h"
#include "service_fixture.h"
#include "support/allocation_counter.h"

using namespace zg;

namespace {

// Puts ads, analytics, lifecycle, notifications and audio to work on one engine, runs them until
// their buffers have grown, then counts allocations over 120 more frames that each play a sound.
// The set-up has to come before the counter, because first-time growth is allowed and only the
// settled state must be free of allocations.
class SettledServices : public zg::testing::ServiceTest {};

TEST_F(SettledServices, FramesAndOneShotSoundsAllocateNothing) {
    engine.ads().initialise("key", nullptr);
    engine.ads().load("unit", {});
    engine.analytics().check_dependencies(nullptr);
    engine.device().lifecycle().add_pause_listener([](bool) {});
    NotificationService& n = engine.notifications();
    n.register_channel({"daily", "Daily", ""});
    // Due a whole day ahead, so it stays pending throughout and the service has something to look
    // at each frame.
    n.schedule({1, "t", "x", "", "", "daily", engine.device().clock().now() + kSecondsPerDay, std::nullopt});
    // At 23 characters the name does not fit the small-string buffer of the common standard
    // libraries, so copying it per sound would show up in the count.
    const AudioClip& tick = engine.audio().add_clip(
        synth::make_clip("a_clip_with_a_long_name", synth::tone(900, 0.01f)));
    AudioPlayer* player = engine.create("speaker")->add_component<AudioPlayer>();
    // Enough sounds to fill the headless backend's history once.
    for (int i = 0; i < 300; ++i) {
        player->play_one_shot(tick);
        frames(1);
    }

    zg::testing::AllocationCounter allocations;
    for (int i = 0; i < 120; ++i) {
        player->play_one_shot(tick);
        engine.step(zg::testing::kDt);
    }
    // Counting ends before the checks, so nothing they allocate is included.
    allocations.stop();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_TRUE(engine.ads().can_show());
    EXPECT_TRUE(engine.analytics().ready());
}

}  // namespace
