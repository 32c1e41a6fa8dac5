// clock, network, pause, quit-event and ads reach the device and the ads network the game uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/device_services.h"
#include "platform/services/local_date_time.h"
#include "platform/services/rewarded_ads_network.h"
#include "session_fixture.h"

using namespace zg;
using zg::test::DrivenGame;

namespace {

// Sends text commands to a running game and checks both sides of each: the reply or `state` view,
// and the device and ads objects the game itself uses. Clock and network changes show at once,
// while pause, quit and the ads callbacks are heard as frames run, so those tests step frames
// between a command and its check. AdRun plays the game's part for a video and logs the callbacks
// in the order they come. Each test starts its own game, and the table of ads cases starts one per
// case, so no setting carries over.
SessionConfig at(const char* clock, double frame_time = 1.0 / 60.0) {
    SessionConfig c = test::session_config(frame_time);
    c.clock = parse_local_time(clock);
    return c;
}

TEST(ClockCommand, SetsAndMovesTheDeviceClock) {
    DrivenGame g(at("2024-02-28T23:00:00", 0.5));
    // The boot frame already ran half a second; the clock shows whole seconds.
    EXPECT_EQ(g.run("state device")["state"]["clock"], "2024-02-28T23:00:00");
    // Ninety minutes from 23:00 passes midnight, and as 2024 is a leap year the date becomes 29
    // February, not 1 March.
    EXPECT_EQ(g.run("clock +90")["clock"], "2024-02-29T00:30:00");
    EXPECT_EQ(g.run("clock -31")["clock"], "2024-02-28T23:59:00");
    // At half a second a frame this is 120 frames, exactly the minute from 23:59:00 to midnight.
    g.run("advance 60");  // the clock runs on the frames' real time
    EXPECT_EQ(g.run("state device")["state"]["clock"], "2024-02-29T00:00:00");
    EXPECT_EQ(g.run("clock set 2025-12-31T23:59:59")["clock"], "2025-12-31T23:59:59");
    EXPECT_EQ(g.engine().device().clock().now(), parse_local_time("2025-12-31T23:59:59"));
    EXPECT_EQ(g.run("clock set \"2025-12-31T23:59:59\"")["ok"], false) << "a date-time is a plain word";
    EXPECT_EQ(g.run("clock set 1970-01-01T00:00:00")["ok"], true);
    // The clock stands at the first second of 1970, so even one minute back is refused, and the
    // error has to name the year of the limit.
    Reply back = g.run("clock -1");
    EXPECT_EQ(back["ok"], false);
    EXPECT_NE(back["error"].get<std::string>().find("1970"), std::string::npos);

    // Forward as far as `clock set` goes, and not a minute past it.
    EXPECT_EQ(g.run("clock set 9999-12-31T23:58:59")["clock"], "9999-12-31T23:58:59");
    EXPECT_EQ(g.run("clock set 10000-01-01T00:00:00")["ok"], false);
    // Two minutes on from 23:58:59 would be 00:00:59 in the year 10000; the +1 further down still
    // fits, ending on the last second of 9999.
    Reply past = g.run("clock +2");
    EXPECT_EQ(past["ok"], false);
    EXPECT_NE(past["error"].get<std::string>().find("9999"), std::string::npos) << past.dump();
    EXPECT_EQ(g.run("state device")["state"]["clock"], "9999-12-31T23:58:59") << "a refused move changes nothing";
    EXPECT_EQ(g.run("clock +1")["clock"], "9999-12-31T23:59:59");
    EXPECT_EQ(g.run("clock +1")["ok"], false);
}

TEST(NetworkCommand, SwitchesReachability) {
    DrivenGame g;
    EXPECT_TRUE(g.engine().device().network_reachable());
    // `line` gives the reply as raw text, so this also fixes the order of its keys and the lack of
    // spaces.
    EXPECT_EQ(g.line("network off"), R"({"ok":true,"network":false})");
    EXPECT_FALSE(g.engine().device().network_reachable());
    EXPECT_EQ(g.run("state device")["state"]["network"], false);
    EXPECT_EQ(g.line("network on"), R"({"ok":true,"network":true})");
    EXPECT_TRUE(g.engine().device().network_reachable());
}

TEST(LifecycleCommands, ReachTheGameInTheNextFrame) {
    DrivenGame g;
    std::vector<std::string> heard;
    LifecycleEvents& life = g.engine().device().lifecycle();
    life.add_pause_listener([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
    life.add_quit_listener([&] { heard.push_back("quit"); });

    EXPECT_EQ(g.line("pause on"), R"({"ok":true,"paused":true})");
    // The command has been answered, but the listener hears of the pause only when the next frame
    // runs.
    EXPECT_TRUE(heard.empty());
    g.run("frames 1");
    EXPECT_EQ(heard, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(g.run("pause on")["ok"], false);
    EXPECT_EQ(g.run("pause off")["paused"], false);
    // No frame has run since the first `pause off`, so the refusal rests on the state last asked
    // for, not on what the game has heard.
    EXPECT_EQ(g.run("pause off")["ok"], false);
    g.run("quit-event");
    g.run("frames 1");
    // The resume and the quit were both waiting for the same frame, and arrive in the order they
    // were sent.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_FALSE(g.session.driver().quit_requested()) << "the program goes on until `quit`";
    g.session.shut_down();
    EXPECT_EQ(heard.size(), 3u) << "the game hears quit once";
}

TEST(LifecycleCommands, ShuttingDownTellsTheGame) {
    DrivenGame g;
    int quits = 0;
    g.engine().device().lifecycle().add_quit_listener([&] { ++quits; });
    g.run("quit");
    g.session.shut_down();
    // Counted after both `quit` and shut_down, so the two together must tell the game exactly
    // once.
    EXPECT_EQ(quits, 1);
}

// The game's side of a rewarded video, as a shop button would drive it.
struct AdRun {
    DrivenGame& g;
    std::vector<std::string> log;

    void load() {
        // The callbacks capture `this` and run during later frames, so an AdRun must stay where it
        // is until its frames are done.
        g.engine().ads().load("unit", {[this] { log.push_back("loaded"); },
                                       [this](const std::string&) { log.push_back("load failed"); }});
        g.run("frames 3");
    }
    void show() {
        g.engine().ads().show("shop", {[this] { log.push_back("opened"); }, [this] { log.push_back("reward"); },
                                       [this] { log.push_back("closed"); },
                                       [this](const std::string&) { log.push_back("failed to open"); }});
        g.run("frames 4");
    }
};

TEST(AdsCommand, ChoosesWhatTheNextVideoDoes) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* command;  // nullptr: nothing chosen
        Log expected;
    };
    const Case cases[] = {
        {nullptr, {"loaded", "opened", "reward", "closed"}},
        {"ads reward", {"loaded", "opened", "reward", "closed"}},
        {"ads close", {"loaded", "opened", "closed"}},
        {"ads fail", {"loaded", "failed to open"}},
        {"ads nofill", {"load failed"}},
        {"network off", {"load failed"}},
    };
    for (const Case& c : cases) {
        DrivenGame g;
        g.engine().ads().initialise("app-key", nullptr);
        g.run("frames 2");
        if (c.command) {
            ASSERT_EQ(g.run(c.command)["ok"], true) << c.command;
        }
        AdRun run{g, {}};
        run.load();
        // A load that failed leaves nothing to show, so the nofill and network cases end with the
        // single entry "load failed".
        if (g.engine().ads().is_loaded()) run.show();
        EXPECT_EQ(run.log, c.expected) << (c.command ? c.command : "(nothing chosen)");
    }
}

TEST(AdsCommand, AChoiceHoldsForOneVideo) {
    DrivenGame g;
    g.engine().ads().initialise("app-key", nullptr);
    g.run("frames 2");
    EXPECT_EQ(g.line("ads close"), R"({"ok":true,"next":"close"})");
    EXPECT_EQ(g.run("state ads")["state"]["next"], "close");
    AdRun run{g, {}};
    run.load();
    run.show();
    run.load();
    run.show();
    // The first video uses up the choice and closes without a reward; the second falls back to the
    // default and pays one.
    EXPECT_EQ(run.log,
              (std::vector<std::string>{"loaded", "opened", "closed", "loaded", "opened", "reward", "closed"}));
    // Two videos were shown, but only the one that reached its reward callback is counted.
    EXPECT_EQ(g.run("state ads")["state"]["rewards_given"], 1);
}

}  // namespace
