// Rewarded videos on a real store file: a process killed while a video is between its reward and
// its close keeps what the video paid, once, and a kill between a close and a late reward pays
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "process_run.h"
#include "subprocess.h"
#include "support/temp_dir.h"

using nlohmann::json;

namespace {

using zg::test::ask;

int64_t stored_coins(zg::test::Child& game) {
    const json value = ask(game, "get long_coin")["value"];
    return value.is_string() ? std::stoll(value.get<std::string>()) : value.get<int64_t>();
}

json ads_state(zg::test::Child& game) { return ask(game, "state ads")["state"]; }

// Runs one frame at a time until the network has handed out `rewards` rewards in this launch.
bool frames_until_rewards(zg::test::Child& game, int rewards) {
    for (int frame = 0; frame < 600; ++frame) {
        if (ads_state(game)["rewards_given"] == rewards) return true;
        ask(game, "frames 1");
    }
    return false;
}

TEST(VideoProcess, AKillBetweenRewardAndCloseKeepsThePaymentOnceAndACloseWithoutRewardPaysNothing) {
    zg::testing::TempDir dir("zg_video_test");
    const std::string store = (dir.path / "player.db").string();
    const std::vector<std::string> launch = {ZG_BINARY, "--headless", "--store", store, "--seed", "5"};
    {
        // A player from level 5 on, with coins: the home screen offers its coin video.
        zg::test::Child game(launch);
        ASSERT_TRUE(game.running());
        ask(game, "advance 2");
        ask(game, "set level_unlock 4");
        ask(game, "set long_coin \"1000\"");
        ask(game, "quit");
        game.wait();
    }
    int64_t paid = 0;
    {
        zg::test::Child game(launch);
        ask(game, "advance 5");
        ASSERT_TRUE(zg::test::play_run(game));  // the home screen's buttons come with the board
        const int64_t before = stored_coins(game);
        ask(game, "ads reward-late-close");
        ask(game, "tap btn_add_coin");
        ASSERT_TRUE(frames_until_rewards(game, 1));
        const json ads = ads_state(game);
        ASSERT_TRUE(ads["showing"].get<bool>()) << "the video has not closed yet: " << ads.dump();
        paid = stored_coins(game) - before;
        EXPECT_GT(paid, 0) << "the reward is stored the moment it is reported";
        game.kill_hard();
    }
    int64_t after_first = 0;
    {
        zg::test::Child game(launch);
        ask(game, "advance 5");
        after_first = stored_coins(game);
        ASSERT_TRUE(zg::test::play_run(game));
        EXPECT_EQ(after_first, 1000 + paid) << "paid once, and kept through the kill";
        EXPECT_EQ(ads_state(game)["rewards_given"], 0) << "nothing is paid again at the next launch";

        // The close is reported, and the process dies before the reward that would follow it.
        ask(game, "ads close-reward");
        ask(game, "tap btn_add_coin");
        for (int frame = 0; frame < 600 && ads_state(game)["showing"].get<bool>() == false; ++frame)
            ask(game, "frames 1");
        for (int frame = 0; frame < 600 && ads_state(game)["showing"].get<bool>(); ++frame) ask(game, "frames 1");
        EXPECT_EQ(ads_state(game)["rewards_given"], 1);
        EXPECT_EQ(stored_coins(game), after_first) << "the reward is still to come";
        game.kill_hard();
    }
    zg::test::Child game(launch);
    ask(game, "advance 5");
    EXPECT_EQ(stored_coins(game), after_first) << "a video closed without its reward pays nothing";
    // And the next video pays as usual.
    ASSERT_TRUE(zg::test::play_run(game));
    ask(game, "tap btn_add_coin");
    ASSERT_TRUE(frames_until_rewards(game, 1));
    ask(game, "advance 1");
    EXPECT_EQ(stored_coins(game), after_first + paid);
}

}  // namespace
