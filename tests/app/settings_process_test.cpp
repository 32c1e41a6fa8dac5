// The settings on a real store file: switches turned off stay off after the process is killed,
// and the next launch shows them off and applies them.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "process_run.h"
#include "subprocess.h"
#include "support/temp_dir.h"

using nlohmann::json;

namespace {

using zg::test::ask;

// Whether the visible interface holds an object at `path`.
bool visible(zg::test::Child& game, const std::string& path) {
    return ask(game, "ui").dump().find("\"path\":\"" + path + "\"") != std::string::npos;
}

TEST(SettingsProcess, SwitchesTurnedOffStayOffAcrossAKill) {
    zg::testing::TempDir dir("zg_settings_test");
    const std::string store = (dir.path / "player.db").string();
    const std::vector<std::string> launch = {ZG_BINARY, "--headless", "--store", store, "--seed", "5"};
    const std::string panel = "Popups/SettingPopup/main/";
    {
        zg::test::Child game(launch);
        ASSERT_TRUE(game.running());
        // Past the first levels' lessons, whose dimming covers the home buttons.
        ask(game, "set level_unlock 3");
        ask(game, "advance 5");
        ASSERT_TRUE(zg::test::play_run(game)) << "the level's run, before the home screen";
        ask(game, "tap btn_setting");
        ask(game, "advance 0.5");
        EXPECT_TRUE(visible(game, panel + "sound/on"));
        ask(game, "tap " + panel + "sound");
        ask(game, "tap " + panel + "vibrate");
        EXPECT_TRUE(visible(game, panel + "sound/off"));
        game.kill_hard();
    }
    zg::test::Child game(launch);
    ask(game, "advance 5");
    EXPECT_EQ(ask(game, "get sound")["value"], 0);
    EXPECT_EQ(ask(game, "get vibrate")["value"], 0);
    EXPECT_EQ(ask(game, "get music")["value"], nullptr) << "never switched, never stored";
    ASSERT_TRUE(zg::test::play_run(game));
    ask(game, "tap btn_setting");
    ask(game, "advance 0.5");
    EXPECT_TRUE(visible(game, panel + "sound/off"));
    EXPECT_TRUE(visible(game, panel + "vibrate/off"));
    EXPECT_TRUE(visible(game, panel + "music/on"));
}

}  // namespace
