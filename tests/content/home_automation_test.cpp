// The game's scenes as the automation sees them through a driven session.
#include <gtest/gtest.h>

#include <string>

#include "app/session_fixture.h"
#include "content/game_scenes.h"
#include "platform/scene_manager.h"

namespace {

TEST(HomeAutomation, SplashThenHomeWithTheStoredCoinLabelInTheUiDump) {
    zg::test::DrivenGame game;
    register_game_scenes(game.engine());
    game.engine().scenes().load(0);
    // The balance is stored before the home scene is up, so its label has to come from the store.
    // 7654321 is cut to whole millions, giving 7M where rounding would give 8M.
    ASSERT_EQ(game.run(R"(set long_coin "7654321")").value("ok", false), true);
    ASSERT_EQ(game.run("frames 1").value("ok", false), true);
    EXPECT_EQ(game.engine().scenes().current(), 0);
    // Four seconds of game time are enough to carry the splash over to scene 1.
    ASSERT_EQ(game.run("advance 4").value("ok", false), true);
    EXPECT_EQ(game.engine().scenes().current(), 1);
    const std::string ui = game.line("ui");
    EXPECT_NE(ui.find(R"("name":"txtCoin")"), std::string::npos) << ui;
    EXPECT_NE(ui.find(R"("text":"7M")"), std::string::npos) << ui;
}

}  // namespace
