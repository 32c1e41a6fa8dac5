// The rewarded-video adapter on our stand-in ad network: every outcome of a show, what it pays,
// stores and reports, the load cycle and its no-retry rule, the log texts and the log policy.
#include <functional>
#include <optional>

#include "services/AdsSettings.h"
#include "services_fixture.h"

using namespace services_test;

namespace {

// Each test starts with analytics running and a video loaded. A test requests a video, steps
// frames so that the network can answer, then compares the callbacks, the stored counter, the
// events and the log. Tests that need another starting state use ServicesTest directly and add the
// adapter themselves.
class AdsAdapterTest : public ServicesTest {
protected:
    struct Calls {
        int complete = 0;
        int fail = 0;
    };
    // Shows and lets the video run to its end (and the reload that follows).
    void show(int32_t level, where placement, std::optional<zg::AdOutcome> outcome = std::nullopt) {
        // Without a given outcome the network's default applies, which the tests count on being a
        // reward. Nothing is stepped here: the caller runs the frames, and five cover both the
        // video and the reload after it.
        if (outcome) ads().set_next_outcome(*outcome);
        adapter->ShowRewardedVideo([this] { ++calls.complete; }, [this] { ++calls.fail; }, level, placement);
    }
    void SetUp() override {
        // Analytics comes up before the adapter, so that views have somewhere to report to; a test
        // further down covers an adapter without it.
        bring_up_analytics();
        adapter = add_adapter();
        frames(4);  // initialise, then load
        ASSERT_TRUE(adapter->rewardedAd);
    }

    AdsAdapter* adapter = nullptr;
    Calls calls;
};

TEST_F(AdsAdapterTest, EachOutcomeOfAShowPaysStoresAndReportsWhatItShould) {
    struct Case {
        const char* name;
        zg::AdOutcome outcome;
        int complete;
        int ads_count;
        Lines events;
    };
    // Only a reward pays, counts and reports. Its three events are the first view ever, the view
    // with its level and placement, and the new counter value.
    const Case cases[] = {
        {"reward",
         zg::AdOutcome::Reward,
         1,
         1,
         {"unique_user 7=7", "level 7 rw at rw_buy_animal 7=7", "ads_count 1 at rw_buy_animal 7=7"}},
        {"closed early", zg::AdOutcome::Close, 0, 0, {}},
        {"failed to open", zg::AdOutcome::Fail, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter lives in the store, so without this the case after the reward would read 1
        // where it expects 0.
        engine.store().delete_all();
        calls = {};
        // Events pile up over the cases, so each case compares only those added after this point.
        const size_t events_before = events().size();
        show(7, where::rw_buy_animal, c.outcome);
        frames(5);
        EXPECT_EQ(calls.complete, c.complete);
        EXPECT_EQ(calls.fail, 0) << "a shown video never reports a failure to the caller";
        EXPECT_EQ(adapter->adscount(), c.ads_count);
        // An unpaid show must not even write a 0: the key stays absent.
        EXPECT_EQ(engine.store().has_key("ads_count"), c.ads_count > 0);
        // The local copy gives both iterators below the same list.
        Lines sent = events();
        EXPECT_EQ(Lines(sent.begin() + static_cast<long>(events_before), sent.end()), c.events);
        ASSERT_TRUE(adapter->rewardedAd) << "every shown video is followed by a new one";
    }
}

TEST_F(AdsAdapterTest, NoVideoReadyFailsInsideTheCallAndWithoutOnFailDoesNothing) {
    // The video is on its way: the reload after a show has not answered yet.
    show(2, where::run_revive);
    frames(1);  // opening
    int fails_inside_call = 0;
    // The refusal is counted in a variable of its own and checked before another frame runs, which
    // proves that the callback came from inside the call.
    adapter->ShowRewardedVideo([this] { ++calls.complete; }, [&] { ++fails_inside_call; }, 2, where::run_revive);
    EXPECT_EQ(fails_inside_call, 1);
    const size_t log_before = log.size();
    adapter->ShowRewardedVideo(nullptr, nullptr, 2, where::run_revive);
    EXPECT_EQ(log.size(), log_before) << "a refused show logs nothing";
    frames(5);
    EXPECT_EQ(calls.complete, 1) << "only the video that was shown pays";
}

TEST_F(AdsAdapterTest, ARequestRefusedWhileAVideoIsOnScreenCannotTakeThatVideosReward) {
    int first = 0, second = 0, second_failed = 0;
    adapter->ShowRewardedVideo([&] { ++first; }, nullptr, 3, where::btn_spin_by_video);
    frames(1);  // on screen
    // The level and placement differ from the first request's, so the event list would reveal a
    // refused request that overwrote the data of the video on screen.
    adapter->ShowRewardedVideo([&] { ++second; }, [&] { ++second_failed; }, 9, where::rw_x2_coin_win);
    frames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(second_failed, 1);
    EXPECT_EQ(events(), (Lines{"unique_user 3=3", "level 3 rw at btn_spin_by_video 3=3",
                               "ads_count 1 at btn_spin_by_video 3=3"}));
}

TEST_F(AdsAdapterTest, TheCounterGrowsFromTheStoredValueAndOnlyTheFirstViewEverIsUnique) {
    // The second show uses another level and placement, yet unique_user is not sent again: it
    // belongs to the first view, not to a level or placement.
    show(1, where::rw_x2_daily_reward);
    frames(5);
    show(4, where::offline_earning);
    frames(5);
    EXPECT_EQ(events(),
              (Lines{"unique_user 1=1", "level 1 rw at rw_x2_daily_reward 1=1", "ads_count 1 at rw_x2_daily_reward 1=1",
                     "level 4 rw at offline_earning 4=4", "ads_count 2 at offline_earning 4=4"}));
    EXPECT_EQ(engine.store().get_int("ads_count"), 2);

    // A later run: the count goes on from what the store holds.
    engine.store().set_int("ads_count", 41);
    // The store was changed behind the adapter's back, so 42 shows that the count is read from
    // there for the view and not kept from the earlier shows.
    show(12, where::rw_go_bonus_level);
    frames(5);
    EXPECT_EQ(events().back(), "ads_count 42 at rw_go_bonus_level 12=12");
    EXPECT_EQ(adapter->adscount(), 42);

    // A stored count at the top of the range stays there instead of turning negative.
    engine.store().set_int("ads_count", INT32_MAX);
    show(12, where::rw_go_bonus_level);
    frames(5);
    EXPECT_EQ(adapter->adscount(), INT32_MAX);
}

TEST_F(AdsAdapterTest, OnCompleteRunsBeforeTheCounterIsStored) {
    // The optional tells a callback that never ran from one that read 0.
    std::optional<int32_t> seen;
    adapter->ShowRewardedVideo([&] { seen = adapter->adscount(); }, nullptr, 5, where::rw_buy_human);
    frames(5);
    // A reward handler that reads the counter sees it without the current view: 0 inside the
    // callback, 1 once the view is stored.
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(adapter->adscount(), 1);
}

TEST_F(AdsAdapterTest, TheLogTellsTheLoadCycleWordForWord) {
    // Drops the lines of the first load in SetUp, so the list starts with the opening of the
    // video.
    log.clear();
    show(7, where::rw_buy_animal);
    frames(5);
    show(7, where::rw_buy_animal, zg::AdOutcome::Fail);
    frames(5);
    // The whole list is compared, so repeats count too: a close logs two lines that differ only in
    // the case of one letter, and a failed opening logs the same line twice. Both endings lead to
    // a new load.
    EXPECT_EQ(messages(), (Lines{
                              "Rewarded ad full screen content opened.",
                              "Rewarded ad rewarded the user. Type: Reward, amount: 1.",
                              "Rewarded ad full screen content closed.",
                              "Rewarded Ad full screen content closed.",
                              "Loading the rewarded ad.",
                              "Rewarded ad loaded with response : test-rewarded",
                              "Rewarded ad failed to open full screen content with error : the video failed to open",
                              "Rewarded ad failed to open full screen content with error : the video failed to open",
                              "Loading the rewarded ad.",
                              "Rewarded ad loaded with response : test-rewarded",
                          }));
    for (const LogLine& l : log) {
        // Matches lines that start with this text. They must be errors, the level that still gets
        // through when the log is switched off.
        if (l.text.rfind("Rewarded ad failed", 0) == 0) {
            EXPECT_EQ(l.level, zg::LogLevel::Error) << l.text;
        }
    }
}

TEST_F(AdsAdapterTest, AfterAFailedLoadNoVideoIsAvailableForTheRestOfTheRun) {
    struct Case {
        const char* name;
        bool network_off;
        const char* error;
    };
    for (const Case& c : {Case{"no fill", false, "no fill"}, Case{"no network", true, "no network"}}) {
        SCOPED_TRACE(c.name);
        calls = {};
        // The reload after this video is the one that fails.
        if (c.network_off)
            device().set_network_reachable(false);
        else
            ads().set_next_outcome(zg::AdOutcome::NoFill);
        // The video itself was loaded earlier, so it still plays and pays; the trouble set up
        // above meets only the load that follows.
        show(7, where::rw_buy_animal);
        frames(5);
        EXPECT_EQ(calls.complete, 1);
        EXPECT_EQ(count_message(std::string("Rewarded ad failed to load an ad with error : ") + c.error), 1u);
        EXPECT_FALSE(adapter->rewardedAd);

        // With the network back, the refusals below can only come from the adapter not asking
        // again.
        device().set_network_reachable(true);
        log.clear();
        // 600 frames leave ample time for a delayed retry, which would show up as a loading line
        // in the cleared log.
        frames(600);
        for (int i = 0; i < 3; ++i) {
            show(7, where::rw_buy_animal);
            frames(5);
        }
        EXPECT_EQ(calls.fail, 3);
        EXPECT_EQ(calls.complete, 1);
        EXPECT_EQ(adapter->adscount(), 1) << "failed shows count nothing";
        EXPECT_EQ(count_message("Loading the rewarded ad."), 0u) << "nothing asks for another video";

        // Only an explicit load (a new run, in the game) brings videos back.
        adapter->LoadRewardedAd();
        frames(2);
        // Resets the counter, so that the next case also ends at 1.
        engine.store().delete_all();
    }
}

TEST_F(AdsAdapterTest, UsesTheKeyAndUnitOfItsSettings) {
    EXPECT_EQ(ads().app_key(), "test-app-key");
    EXPECT_EQ(ads().ad_unit_id(), "test-rewarded");
    EXPECT_TRUE(adapter->initialized);
    // Stops the test here if there is no manager, since the next line dereferences it.
    ASSERT_NE(adapter->app_open_manager(), nullptr);
    EXPECT_EQ(adapter->app_open_manager()->ad_unit_id(), "test-app-open");
}

TEST_F(AdsAdapterTest, ReportsTheAppStateOnEachChange) {
    log.clear();
    device().lifecycle().raise_pause(true);
    frames(1);
    device().lifecycle().raise_pause(false);
    frames(1);
    // Exactly one line for each change, in order.
    EXPECT_EQ(messages(), (Lines{"App State is Background", "App State is Foreground"}));
}

TEST_F(AdsAdapterTest, ASecondAdapterDestroysItsHolderAndTheFirstStays) {
    zg::GameObject* holder = engine.create("AdsHolder");
    zg::GameObject* inner = engine.create("AdsAdapter", holder);
    // The adapter sits one level below its holder, so destroying only its own object would leave
    // the holder behind.
    inner->add_component<AdsAdapter>(test_settings());
    // The reference turns false once the object is destroyed, while the plain pointer must not be
    // used after that.
    zg::Ref<zg::GameObject> holder_ref(holder);
    frames(3);
    EXPECT_FALSE(holder_ref) << "the holder goes, not only the adapter's own object";
    EXPECT_EQ(AdsAdapter::instance, adapter);
    EXPECT_TRUE(adapter->game_object().survives_scene_load());
    // The surviving adapter must still show and pay after the second one is gone.
    show(7, where::rw_buy_animal);
    frames(5);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(ServicesTest, WithoutAnalyticsTheViewStillPaysAndCountsButSendsNothing) {
    AdsAdapter* a = add_adapter();
    // The same four frames as in AdsAdapterTest, for initialising and loading.
    frames(4);
    int complete = 0;
    a->ShowRewardedVideo([&] { ++complete; }, nullptr, 7, where::btn_get_more_key);
    frames(5);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(a->adscount(), 1);
    EXPECT_TRUE(analytics().recent_events().empty());
}

// The log policy is global, so these tests set it back (the fixture does).
TEST_F(ServicesTest, AReleaseBuildSwitchesTheLogOffWhenTheAdapterIsCreated) {
    add_adapter(/*development=*/false);
    EXPECT_FALSE(zg::logging_enabled());
    zg::log_info("hidden");
    zg::log_error("shown");
    // The one line is the error: the info text is dropped.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "shown") << "errors still reach the log";
}

TEST_F(ServicesTest, ADevelopmentBuildKeepsTheLogOn) {
    add_adapter(/*development=*/true);
    EXPECT_TRUE(zg::logging_enabled());
    frames(4);
    EXPECT_EQ(count_message("Loading the rewarded ad."), 1u);
}

TEST_F(ServicesTest, ShowBeforeTheFirstVideoArrivesFails) {
    AdsAdapter* a = add_adapter();
    int failed = 0;
    // The first request comes before any frame has run, the second after one of the four that
    // initialising and loading take; both must be refused.
    a->ShowRewardedVideo(
        nullptr, [&] { ++failed; }, 1, where::rw_add_coin_in_home);
    frames(1);
    a->ShowRewardedVideo(
        nullptr, [&] { ++failed; }, 1, where::rw_add_coin_in_home);
    EXPECT_EQ(failed, 2);
}

}  // namespace
