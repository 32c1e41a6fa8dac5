// The rewarded-ads stand-in: which callbacks come, in which frame, for each outcome.
#include <gtest/gtest.h>

#include "platform/services/headless_device.h"
#include "platform/services/stand_in_ads_network.h"
#include "service_fixture.h"

using namespace zg;
using zg::testing::Lines;

namespace {

class AdsTest : public zg::testing::ServiceTest {
protected:
    StandInAdsNetwork& ads() { return dynamic_cast<StandInAdsNetwork&>(engine.ads()); }

    AdLoadCallbacks load_journal() {
        return {[this] { note("loaded"); }, [this](const std::string& e) { note("load failed: " + e); }};
    }
    AdShowCallbacks show_journal() {
        return {[this] { note("opened"); }, [this] { note("reward"); }, [this] { note("closed"); },
                [this](const std::string& e) { note("failed to open: " + e); }};
    }
    // The load is requested before initialising has completed, and one frame settles both. The
    // assertion returns from this helper only, so a failure is reported but the calling test
    // carries on.
    void initialise_and_load() {
        ads().initialise("app-key", nullptr);
        ads().load("unit", {});
        frames(1);
        ASSERT_TRUE(ads().can_show());
    }
    // Shows a video and runs frames until every callback has come.
    Lines show_and_watch() {
        // The journal is emptied and the frame count restarted so that the result holds this show
        // alone. The last callback is expected in frame 2, so four frames also leave room to catch
        // a stray late one.
        journal.clear();
        mark();
        ads().show("placement", show_journal());
        EXPECT_TRUE(journal.empty()) << "a callback came inside show()";
        frames(4);
        return journal;
    }
};

TEST_F(AdsTest, EachOutcomeGivesItsCallbacksInLaterFrames) {
    struct Case {
        AdOutcome outcome;
        Lines expected;
    };
    const Case cases[] = {
        {AdOutcome::Reward, {"1 opened", "2 reward", "2 closed"}},
        {AdOutcome::Close, {"1 opened", "2 closed"}},
        {AdOutcome::Fail, {"1 failed to open: the video failed to open"}},
    };
    initialise_and_load();
    for (const Case& c : cases) {
        SCOPED_TRACE(ad_outcome_name(c.outcome));
        // The show in the previous pass used up its video, so every pass after the first depends
        // on this load. The first pass already has one from initialise_and_load().
        ads().load("unit", {});
        frames(1);
        ads().set_next_outcome(c.outcome);
        EXPECT_EQ(show_and_watch(), c.expected);
        EXPECT_FALSE(ads().is_loaded());  // used up, whatever became of it
        EXPECT_FALSE(ads().showing());
        EXPECT_EQ(ads().next_outcome(), AdOutcome::Reward);  // each choice is used once
    }
    // Of the three cases, Reward and Close open a video and Fail does not, which gives two opened.
    // Only Reward pays out, which gives one reward.
    EXPECT_EQ(ads().videos_opened(), 2);
    EXPECT_EQ(ads().rewards_given(), 1);
}

// The network is initialised but nothing is loaded, so the show is refused through the failure
// callback, a frame later like the other results.
TEST_F(AdsTest, ShowingWithoutAVideoFailsToOpenInTheNextFrame) {
    ads().initialise("app-key", nullptr);
    frames(1);
    EXPECT_FALSE(ads().can_show());
    EXPECT_EQ(show_and_watch(), (Lines{"1 failed to open: no video loaded"}));
}

TEST_F(AdsTest, InitialisingAndLoadingCompleteAFrameLater) {
    mark();
    ads().initialise("app-key", [this] { note("initialised"); });
    ads().load("unit", load_journal());
    // Both callers get their own "loaded" in the same frame. Neither load is refused, although
    // initialised() is still false when they are made: it is enough that initialise() was called
    // first.
    ads().load("unit", load_journal());  // joins the load under way
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(ads().initialised());
    frames(2);
    EXPECT_EQ(journal, (Lines{"1 initialised", "1 loaded", "1 loaded"}));
    EXPECT_TRUE(ads().can_show());
    EXPECT_EQ(ads().app_key(), "app-key");
}

TEST_F(AdsTest, LoadsFail) {
    struct Case {
        const char* what;
        bool initialise;
        bool network;
        bool no_fill;
        const char* error;
    };
    const Case cases[] = {
        {"before initialising", false, true, false, "1 load failed: not initialised"},
        {"without a network", true, false, false, "1 load failed: no network"},
        {"with no fill", true, true, true, "1 load failed: no fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new network for each case drops the initialised state and the pending outcome of the
        // case before.
        engine.set_ads(std::make_unique<StandInAdsNetwork>(engine));
        if (c.initialise) ads().initialise("app-key", nullptr);
        // The device outlives the replaced network, so reachability is set in every case and not
        // only in the one that needs it off.
        dynamic_cast<HeadlessDevice&>(engine.device()).set_network_reachable(c.network);
        if (c.no_fill) ads().set_next_outcome(AdOutcome::NoFill);
        journal.clear();
        mark();
        ads().load("unit", load_journal());
        frames(3);
        EXPECT_EQ(journal, Lines{c.error});
        EXPECT_FALSE(ads().is_loaded());
    }
}

// NoFill applies to loading, so a show leaves it pending and plays with the default reward. The
// next load then takes it and fails in frame 1, and the load after that succeeds in frame 2.
TEST_F(AdsTest, NoFillWaitsForTheNextLoadEvenWhenAVideoIsReady) {
    initialise_and_load();
    ads().set_next_outcome(AdOutcome::NoFill);
    EXPECT_EQ(show_and_watch(), (Lines{"1 opened", "2 reward", "2 closed"}));
    journal.clear();
    mark();
    ads().load("unit", load_journal());
    frames(1);
    ads().load("unit", load_journal());  // the choice was used up: this one fills
    frames(1);
    EXPECT_EQ(journal, (Lines{"1 load failed: no fill", "2 loaded"}));
}

TEST_F(AdsTest, ClosingCanLoadAndShowTheNextVideo) {
    // The usual game flow: reload as soon as a video closes, and show it once loaded.
    initialise_and_load();
    mark();
    // The callbacks below capture these locals by reference, so they must stay alive until the
    // frames that call them have run. That holds because frames(6) runs inside this test.
    AdShowCallbacks second = show_journal();
    AdShowCallbacks first = show_journal();
    first.on_closed = [&] {
        note("closed");
        ads().load("unit", {[&] {
                                note("loaded");
                                ads().show("again", second);
                            },
                            nullptr});
    };
    // The video closes in frame 2 and its callback starts a load, which completes in frame 3. That
    // callback shows the second video, which opens in frame 4 and pays out and closes in frame 5.
    // The network therefore has to accept new calls from inside its own callbacks.
    ads().show("placement", first);
    frames(6);
    EXPECT_EQ(journal, (Lines{"1 opened", "2 reward", "2 closed", "3 loaded", "4 opened", "5 reward", "5 closed"}));
}

// The second show is refused without disturbing the first, which still opens, rewards and closes.
// The refusal is journalled ahead of "opened" in the same frame.
TEST_F(AdsTest, ASecondShowWhileOneIsOnScreenFails) {
    initialise_and_load();
    mark();
    ads().show("placement", show_journal());
    ads().show("placement", show_journal());
    frames(3);
    EXPECT_EQ(journal, (Lines{"1 failed to open: a video is already on screen", "1 opened", "2 reward", "2 closed"}));
}

// Each outcome must survive the trip to its name and back. Parsing is case-sensitive, so the
// capitalised word gives no value.
TEST(AdOutcomeWords, ParseAndName) {
    for (AdOutcome o : {AdOutcome::Reward, AdOutcome::Close, AdOutcome::NoFill, AdOutcome::Fail})
        EXPECT_EQ(parse_ad_outcome(ad_outcome_name(o)), o);
    EXPECT_EQ(parse_ad_outcome("Reward"), std::nullopt);
}

}  // namespace
