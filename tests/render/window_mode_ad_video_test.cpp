// The rewarded video as the window shows it, driven through the automation on the fixed frame
// time: the reward comes only once the whole countdown has played, closing early (the player's
// tap, or the automation's `ads close`) gives none, the full-screen picture takes the touches
// meant for the game, and neither a paused game nor a scene load stops it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session_fixture.h"
#include "platform/scene_manager.h"
#include "platform/services/ad_video_screen.h"
#include "platform/services/stand_in_ads_network.h"
#include "platform/ui/text.h"

namespace zg::test {
namespace {

class WindowedAd : public ::testing::Test {
protected:
    void SetUp() override {
        auto view = std::make_unique<AdVideoScreen>(g.engine());
        screen = view.get();
        ads().set_video_view(std::move(view));
        ads().initialise("key", nullptr);
        ads().load("unit", {});
        g.run("frames 2");
        ASSERT_TRUE(ads().can_show());
    }
    StandInAdsNetwork& ads() { return dynamic_cast<StandInAdsNetwork&>(g.engine().ads()); }
    void note(const std::string& what) { events.push_back(what + "@" + std::to_string(g.frame())); }
    // Shows the video and runs the frame in which it opens.
    void show(std::string_view offer = "Watch to get 1,820 coins") {
        ads().show("double_coins",
                   {[this] { note("opened"); }, [this] { note("reward"); }, [this] { note("closed"); },
                    [this](const std::string& e) { note("failed: " + e); }},
                   offer);
        g.run("frames 1");
        ASSERT_EQ(events, (std::vector<std::string>{"opened@" + std::to_string(g.frame())}));
        opened_at = g.frame();
    }
    std::string countdown() {
        GameObject* o = g.engine().find("AdVideo/Countdown");
        return o ? o->get_component<Text>()->text() : "<gone>";
    }
    std::string at(uint64_t frames_after_open) { return std::to_string(opened_at + frames_after_open); }

    DrivenGame g;
    AdVideoScreen* screen = nullptr;
    std::vector<std::string> events;
    uint64_t opened_at = 0;
};

TEST_F(WindowedAd, PaysOnlyOnceTheCountdownHasPlayedToTheEnd) {
    show();
    EXPECT_TRUE(screen->on_screen());
    EXPECT_EQ(countdown(), "Reward in 5 s");
    const std::string dump = g.line("ui");
    EXPECT_NE(dump.find("\"name\":\"btn_ad_close\""), std::string::npos);
    EXPECT_NE(dump.find("\"text\":\"Watch to get 1,820 coins\""), std::string::npos) << "what watching gives";
    EXPECT_EQ(dump.find("double_coins"), std::string::npos) << "the placement is the game's own business";
    // It covers the game: the demo's button cannot be reached.
    Reply covered = g.run("tap btn_start");
    EXPECT_EQ(covered["ok"], false);
    EXPECT_NE(covered["error"].get<std::string>().find("AdVideo"), std::string::npos) << covered.dump();

    g.run("frames 240");  // 4 s after opening
    EXPECT_EQ(countdown(), "Reward in 1 s");
    g.run("frames 59");  // one frame short of 5 s
    EXPECT_EQ(events.size(), 1u) << "nothing before the end";
    EXPECT_TRUE(screen->on_screen());
    g.run("frames 1");
    EXPECT_EQ(events, (std::vector<std::string>{"opened@" + at(0), "reward@" + at(300), "closed@" + at(300)}));
    EXPECT_FALSE(screen->on_screen());
    g.run("frames 1");
    EXPECT_EQ(g.engine().find("AdVideo"), nullptr) << "the video's screen is taken down";
    EXPECT_EQ(ads().rewards_given(), 1);
    EXPECT_EQ(g.run("tap btn_start")["ok"], true);
}

TEST_F(WindowedAd, ClosingEarlyGivesNoReward) {
    show();
    g.run("advance 2");
    Reply tapped = g.run("tap btn_ad_close");
    ASSERT_EQ(tapped["ok"], true) << tapped.dump();
    g.run("frames 1");
    EXPECT_EQ(events, (std::vector<std::string>{"opened@" + at(0), "closed@" + at(122)}));
    g.run("advance 5");
    EXPECT_EQ(ads().rewards_given(), 0);
    EXPECT_EQ(g.engine().find("AdVideo"), nullptr);
}

TEST_F(WindowedAd, TheAutomationsCloseIsAViewerWhoGivesUp) {
    g.run("ads close");
    show();
    g.run("advance 5");
    EXPECT_EQ(events, (std::vector<std::string>{"opened@" + at(0), "closed@" + at(60)}));
    EXPECT_EQ(ads().rewards_given(), 0);
}

TEST_F(WindowedAd, APausedGameOrASceneLoadDoesNotStopIt) {
    show();
    g.engine().set_time_scale(0);
    g.engine().scenes().load(0);
    g.run("advance 2");
    EXPECT_TRUE(screen->on_screen());
    EXPECT_EQ(countdown(), "Reward in 3 s");
    g.run("advance 3");
    EXPECT_EQ(events, (std::vector<std::string>{"opened@" + at(0), "reward@" + at(300), "closed@" + at(300)}));
}

}  // namespace
}  // namespace zg::test
