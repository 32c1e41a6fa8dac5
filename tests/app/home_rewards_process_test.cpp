// The home screen's rewards on a real store file: a process killed after a reward is paid keeps
// it and does not pay it again, and a clock turned back hands out nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "process_run.h"
#include "subprocess.h"
#include "support/temp_dir.h"

using nlohmann::json;

namespace {

json send(zg::test::Child& game, const std::string& command) {
    game.send(command + "\n");
    const std::string line = game.read_line();
    json reply = json::parse(line, nullptr, false);
    EXPECT_TRUE(reply.is_object()) << command << " -> " << line;
    return reply;
}

using zg::test::ask;

json home(zg::test::Child& game) { return ask(game, "state home")["state"]; }

int64_t coins(zg::test::Child& game) {
    const json v = ask(game, "get long_coin")["value"];
    return v.is_string() ? std::stoll(v.get<std::string>()) : 0;
}

bool is_open(const json& h, const char* popup) {
    for (const json& p : h["open"])
        if (p == popup) return true;
    return false;
}

std::vector<std::string> launch(const std::string& store, const char* clock) {
    return {ZG_BINARY, "--headless", "--store", store, "--seed", "5", "--clock", clock};
}

// The level opens on its run; the home screen is refreshed (the day checked, the automatic popups
// started) once its survivors are on the board.
void start_level(zg::test::Child& game) {
    ask(game, "advance 8");
    ASSERT_TRUE(zg::test::play_run(game));
    ask(game, "advance 5");
}

// Ten minutes into the game, a won fight, Next and the next level's run: the return to the board
// that opens the daily reward of a day still unclaimed.
void win_a_level_after_ten_minutes(zg::test::Child& game) {
    ask(game, "set key_count 0");  // no lucky box before the result
    ask(game, "advance 601");
    ask(game, "tap btn_start");
    ask(game, "advance 30");
    ASSERT_EQ(ask(game, "state battle")["state"]["winstatus"], "win");
    ask(game, "advance 5");
    ask(game, "tap btn_next");
    ask(game, "advance 3");
    ASSERT_TRUE(zg::test::play_run(game));
    ask(game, "advance 3");
}

TEST(HomeRewardsProcess, ADailyClaimKilledAtOnceIsKeptAndTheSameDayPaysNoMore) {
    zg::testing::TempDir dir("zg_home_rewards_test");
    const std::string store = (dir.path / "player.db").string();
    const char* kClock = "2026-03-01T10:00:00";  // day 20513
    {
        zg::test::Child game(launch(store, kClock));
        ASSERT_TRUE(game.running());
        for (const char* set : {"set level_unlock 3", "set rate_use 1", "set animal_level 9", "set login_day 20512",
                                "set day_count_from_install 2", "set day_claimed 2",
                                R"(set current_team "{\"positions\":[{\"type\":0,\"evolution\":8,\"index_pos\":2}]}")"})
            ask(game, set);
        start_level(game);
        EXPECT_EQ(home(game)["day_count_from_install"], 3) << "a new day";
        win_a_level_after_ten_minutes(game);
        json h = home(game);
        ASSERT_TRUE(is_open(h, "DailyRewardPopup")) << h.dump();
        EXPECT_EQ(h["daily_reward"]["day"], 3);
        ask(game, "tap DailyRewardPopup/main/btn_claim");
        game.kill_hard();
    }
    {
        zg::test::Child game(launch(store, kClock));
        EXPECT_EQ(ask(game, "get day_claimed")["value"], 3);
        const std::string team = ask(game, "get current_team")["value"];
        // Day 3's units (a ranged e3 and a melee e2) are in the saved team with the claim.
        EXPECT_NE(team.find(R"({"type":1,"evolution":2,)"), std::string::npos) << team;
        EXPECT_NE(team.find(R"({"type":0,"evolution":1,)"), std::string::npos) << team;
        start_level(game);
        EXPECT_EQ(home(game)["day_count_from_install"], 3) << "the same day";
        win_a_level_after_ten_minutes(game);
        const json h = home(game);
        if (is_open(h, "DailyRewardPopup")) {
            const json refused = send(game, "tap DailyRewardPopup/main/btn_claim");
            EXPECT_FALSE(refused.value("ok", true)) << "the claimed day offers only the next day, by video";
        }
        ask(game, "quit");
    }
    {
        // The phone's date turned back a day: no new day, no free spin.
        zg::test::Child game(launch(store, "2026-02-28T10:00:00"));
        start_level(game);
        const json h = home(game);
        EXPECT_EQ(h["day_count_from_install"], 3);
        EXPECT_EQ(h["login_day"], 20513);
        EXPECT_FALSE(h["free_spin"].get<bool>());
        ask(game, "quit");
    }
}

TEST(HomeRewardsProcess, OfflineEarningIsPaidOnceAcrossAKill) {
    zg::testing::TempDir dir("zg_home_offline_test");
    const std::string store = (dir.path / "player.db").string();
    const char* team = R"(set current_team "{\"positions\":[{\"type\":0,\"evolution\":2,\"index_pos\":2}]}")";
    {
        zg::test::Child game(launch(store, "2026-03-01T10:00:00"));
        for (const char* set : {"set level_unlock 3", "set rate_use 1", "set animal_spawn_count 5", team})
            ask(game, set);
        start_level(game);
        EXPECT_FALSE(home(game)["offline_waiting"].get<bool>());
        game.kill_hard();
    }
    int64_t paid = 0;
    {
        // Two hours later: the coins for the time away are offered at once, over the run.
        zg::test::Child game(launch(store, "2026-03-01T12:00:00"));
        ask(game, "advance 8");
        const json h = home(game);
        ASSERT_TRUE(is_open(h, "OfflineEarningPopup")) << h.dump();
        const int64_t before = coins(game);
        ask(game, "tap OfflineEarningPopup/main/btn_claim");
        paid = coins(game);
        EXPECT_GT(h["offline_earning"]["coin"].get<int64_t>(), 0);
        EXPECT_EQ(paid - before, h["offline_earning"]["coin"].get<int64_t>());
        game.kill_hard();
    }
    {
        zg::test::Child game(launch(store, "2026-03-01T12:00:30"));
        EXPECT_EQ(coins(game), paid);
        start_level(game);
        EXPECT_FALSE(is_open(home(game), "OfflineEarningPopup"));
        ask(game, "quit");
    }
}

}  // namespace
