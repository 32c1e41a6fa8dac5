// The long-lived services of the splash scene, as the game meets them after start-up.
#include <algorithm>
#include <string>
#include <vector>

#include "core/pref_data.h"
#include "framework/SceneData.h"
#include "framework/UIManager.h"
#include "platform/game_object.h"
#include "platform/services/analytics_client.h"
#include "platform/services/device_services.h"
#include "platform/services/notification_service.h"
#include "platform/services/stand_in_ads_network.h"
#include "services/AdsAdapter.h"
#include "services/NotificationAndroid.h"
#include "services/NotificationControllerAndroid.h"
#include "services/VantorRemote.h"
#include "startup_fixture.h"

namespace {

using startup_test::StartupTest;

class StartupServices : public StartupTest {
protected:
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        engine.find_components(out, true);
        return out;
    }
    // Each service once, each on a root object that survives scene loads.
    void expect_services_once() {
        const auto adapters = all<AdsAdapter>();
        const auto controllers = all<NotificationControllerAndroid>();
        const auto reminders = all<NotificationAndroid>();
        const auto canvases = all<UIManagerDontDestroyOnload>();
        ASSERT_EQ(adapters.size(), 1u);
        ASSERT_EQ(controllers.size(), 1u);
        ASSERT_EQ(reminders.size(), 1u);
        ASSERT_EQ(canvases.size(), 1u);
        EXPECT_EQ(AdsAdapter::instance, adapters[0]);
        EXPECT_EQ(NotificationControllerAndroid::instance, controllers[0]);
        EXPECT_EQ(UIManagerDontDestroyOnload::Instance(), canvases[0]);
        for (const zg::Component* c :
             {static_cast<zg::Component*>(adapters[0]), static_cast<zg::Component*>(controllers[0]),
              static_cast<zg::Component*>(reminders[0]), static_cast<zg::Component*>(canvases[0])}) {
            EXPECT_TRUE(c->game_object().survives_scene_load()) << c->game_object().name();
            EXPECT_EQ(c->game_object().parent(), nullptr) << c->game_object().name();
        }
    }
    zg::StandInAdsNetwork& ads() { return dynamic_cast<zg::StandInAdsNetwork&>(engine.ads()); }
    bool sent(const std::string& event) {
        const auto events = engine.analytics().recent_events();
        return std::any_of(events.begin(), events.end(), [&](const zg::AnalyticsEvent& e) { return e.name == event; });
    }
};

TEST_F(StartupServices, SplashWaitsItsTimeThenTheGameSceneOpensWithTheServicesUp) {
    boot();
    const int first = frame() + 1;  // the starter's first frame
    ASSERT_TRUE(run_to_home());
    // 3 s, then the background load: 30 frames to get ready and one showing 100%.
    EXPECT_EQ(frame(), first + 180 + 31);

    expect_services_once();
    EXPECT_EQ(ads().app_key(), "zorblin-gobbet-ads-app");
    EXPECT_EQ(ads().ad_unit_id(), "zorblin-gobbet-rewarded-1");
    EXPECT_TRUE(AdsAdapter::instance->initialized);
    EXPECT_TRUE(AdsAdapter::instance->rewardedAd);
    // The analytics check went with the splash; what it turned on stays on.
    EXPECT_TRUE(all<VantorRemote>().empty());
    EXPECT_TRUE(VantorRemote::initialized(engine));
    // The game scene's own popup canvas is a different one.
    ASSERT_NE(UIManager::Instance(), nullptr);
    EXPECT_FALSE(UIManager::Instance()->game_object().survives_scene_load());
}

TEST_F(StartupServices, VisitingTheSplashAgainKeepsTheFirstServicesAndMovesOnAgain) {
    boot();
    ASSERT_TRUE(run_to_home());
    zg::Ref<AdsAdapter> adapter = AdsAdapter::instance;
    zg::Ref<NotificationControllerAndroid> controller = NotificationControllerAndroid::instance;
    zg::Ref<UIManagerDontDestroyOnload> canvas = UIManagerDontDestroyOnload::Instance();

    engine.scenes().load(0);
    step(2);  // built, then the duplicates go at the end of the next frame
    ASSERT_EQ(engine.scenes().current(), 0);
    expect_services_once();
    EXPECT_EQ(AdsAdapter::instance, adapter.get());
    EXPECT_EQ(NotificationControllerAndroid::instance, controller.get());
    EXPECT_EQ(UIManagerDontDestroyOnload::Instance(), canvas.get());

    EXPECT_TRUE(run_to_home());
    expect_services_once();
    EXPECT_TRUE(adapter && adapter->rewardedAd);
    // The new visit's starter took over; the earlier one, its work done, is gone.
    EXPECT_EQ(all<SceneData>().size(), 1u);
}

TEST_F(StartupServices, RewardedVideoAfterStartUpPaysOnlyAWatchedVideo) {
    boot();
    ASSERT_TRUE(run_to_home());
    AdsAdapter* adapter = AdsAdapter::instance;
    ASSERT_NE(adapter, nullptr);

    const struct {
        zg::AdOutcome outcome;
        int paid;
        int failed;
        int32_t ads_count;
    } cases[] = {
        {zg::AdOutcome::Reward, 1, 0, 1},
        {zg::AdOutcome::Close, 0, 0, 1},
        {zg::AdOutcome::Reward, 1, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zg::ad_outcome_name(c.outcome));
        step(5);  // the video after the last one has loaded
        ASSERT_TRUE(adapter->rewardedAd);
        ads().set_next_outcome(c.outcome);
        int paid = 0, failed = 0;
        adapter->ShowRewardedVideo([&] { ++paid; }, [&] { ++failed; }, 3, where::rw_add_coin_in_home);
        step(5);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(PrefData(engine).adscount(), c.ads_count);
    }
    EXPECT_TRUE(sent("unique_user"));
    EXPECT_TRUE(sent("level 3 rw at rw_add_coin_in_home"));
    EXPECT_TRUE(sent("ads_count 2 at rw_add_coin_in_home"));

    // A second request while the first video is on its way is refused at once and pays nothing.
    step(5);
    ASSERT_TRUE(adapter->rewardedAd);
    int paid = 0, failed = 0;
    adapter->ShowRewardedVideo([&] { ++paid; }, [&] { ++failed; }, 3, where::rw_add_coin_in_home);
    adapter->ShowRewardedVideo([&] { ++paid; }, [&] { ++failed; }, 3, where::rw_add_coin_in_home);
    EXPECT_EQ(failed, 1);
    step(5);
    EXPECT_EQ(paid, 1);
}

TEST_F(StartupServices, GoingToTheBackgroundSchedulesBothReminderSets) {
    boot();
    ASSERT_TRUE(run_to_home());
    engine.device().lifecycle().raise_pause(true);
    step();
    std::vector<int32_t> ids;
    for (const zg::NotificationRecord& r : engine.notifications().list()) ids.push_back(r.notification.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 4, 101, 102, 103, 104, 105, 106, 107}));
    EXPECT_NE(engine.notifications().find_channel("channel_id"), nullptr);
    EXPECT_NE(engine.notifications().find_channel(NotificationControllerAndroid::kChannelId), nullptr);
}

}  // namespace
