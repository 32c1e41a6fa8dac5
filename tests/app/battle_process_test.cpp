// The battle on a real store file: a process killed at any moment leaves the army as it was last
// changed, and the next launch puts it back on the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "process_run.h"
#include "subprocess.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using zg::test::ask;

json cell(const json& battle, int k) { return battle["cells"][static_cast<size_t>(k)]; }

// Each launch opens the level on its run: played without steering, it ends with the survivors
// on the board (one on the first level, which teaches its move among three units).
void play_run_unsteered(zg::test::Child& game) {
    ask(game, "tap btnPlay");
    ask(game, "advance 20");
    const json runner = ask(game, "state runner")["state"];
    EXPECT_EQ(runner["outcome"], "won");
    EXPECT_FALSE(runner["shown"].get<bool>());
}

TEST(BattleProcess, AKillAfterAMoveOrDuringAFightKeepsTheArmy) {
    zg::testing::TempDir dir("zg_battle_test");
    const std::string store = (dir.path / "player.db").string();
    const std::vector<std::string> launch = {ZG_BINARY, "--headless", "--store", store, "--seed", "3"};
    {
        zg::test::Child game(launch);
        ASSERT_TRUE(game.running());
        ask(game, "advance 5");
        play_run_unsteered(game);
        ask(game, "tap buy_human");
        ask(game, "advance 1");
        const json moved = ask(game, "drag 2 7");
        EXPECT_EQ(moved["to_unit"], (json{{"kind", "animal"}, {"evolution", 0}}));
        game.kill_hard();
    }
    json before_fight;
    {
        zg::test::Child game(launch);
        ask(game, "advance 5");
        before_fight = ask(game, "state battle")["state"];
        EXPECT_EQ(cell(before_fight, 7), (json{{"kind", "animal"}, {"evolution", 0}}));
        EXPECT_TRUE(cell(before_fight, 2).is_null());
        // Two ranged units from the first launch; this launch's run adds one more.
        EXPECT_EQ(before_fight["allies_alive"], 3);
        play_run_unsteered(game);
        EXPECT_EQ(ask(game, "state battle")["state"]["allies_alive"], 4);
        // The first level teaches its purchase again; with more than three units there is no
        // move step. Fight, and kill the game mid-fight.
        ask(game, "tap buy_human");
        ask(game, "advance 1");
        ask(game, "tap btn_start");
        ask(game, "advance 3");
        const json fighting = ask(game, "state battle")["state"];
        EXPECT_TRUE(fighting["fighting"].get<bool>());
        game.kill_hard();
    }
    zg::test::Child game(launch);
    ask(game, "advance 5");
    const json after = ask(game, "state battle")["state"];
    // The fight changes no saved unit: the army stands where it was placed before the fight.
    EXPECT_EQ(cell(after, 7), (json{{"kind", "animal"}, {"evolution", 0}}));
    EXPECT_EQ(after["allies_alive"], 5);
    EXPECT_EQ(after["level_index"], 0);
    for (const json& a : after["allies"]) EXPECT_FALSE(a["dead"].get<bool>());
}

}  // namespace
