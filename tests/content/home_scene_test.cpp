/*
 * Loads the home scene straight into an engine, without the splash, and checks what a player would
 * see on it. Balances go through the stored preferences before the scene is loaded, and the tests
 * then read the visible labels, the panel rectangles and the loading cover. Time moves only when a
 * test steps the engine, at 60 frames a second, so timed behaviour can be checked to the exact
 * frame.
 */
#include <gtest/gtest.h>

#include "content/game_scenes.h"
#include "core/pref_data.h"
#include "framework/CanvasLoading.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/ui/ui_dump.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class HomeTest : public ::testing::Test {
protected:
    void load_home() {
        register_game_scenes(engine);
        engine.scenes().load(1);
        for (int i = 0; i < 3; ++i) engine.step(kFrame);
        ASSERT_EQ(engine.scenes().current(), 1);
    }
    // Gives a marker in place of a text when the control is not visible or has none, so a failed
    // comparison says which of the two happened.
    std::string shown(const char* control) {
        auto c = zg::find_visible_control(engine, control);
        return c ? zg::control_text(*c->object).value_or("<no text>") : "<not visible>";
    }
    zg::Engine engine;
};

TEST_F(HomeTest, CountersShowTheStoredBalancesInShortText) {
    PrefData prefs(engine);
    prefs.set_long_coin(12'345'678'901'234);
    prefs.set_gem(7'500);
    load_home();
    // Both counters are cut, not rounded: 12,345.678 billion reads 12345B and 7.5 thousand reads
    // 7K.
    EXPECT_EQ(shown("PanelMoney/txtCoin"), "12345B");
    EXPECT_EQ(shown("PanelGem/txtCoin"), "7K");
    EXPECT_EQ(shown("NotiPopup/main/txtNoti"), "<not visible>");
}

TEST_F(HomeTest, FreshPlayerSeesZeroes) {
    load_home();
    EXPECT_EQ(shown("PanelMoney/txtCoin"), "0");
    EXPECT_EQ(shown("PanelGem/txtCoin"), "0");
}

TEST_F(HomeTest, CountersSitInsideTheScreenWithoutOverlapping) {
    load_home();
    auto money = zg::find_visible_control(engine, "PanelMoney");
    auto gem = zg::find_visible_control(engine, "PanelGem");
    ASSERT_TRUE(money && gem);
    EXPECT_GE(money->rect.x, 0.0f);
    EXPECT_LE(gem->rect.x + gem->rect.w, 1080.0f);
    EXPECT_LT(money->rect.x + money->rect.w, gem->rect.x);
}

// The second call asks for 0.5 s, which is 30 frames, while the first still has 2 s to run. The
// cover must be up after 29 frames and gone after the 30th, so the longer call does not extend the
// shorter one.
TEST_F(HomeTest, LoadingCoverOverlappingCallsEndWithTheEarliest) {
    load_home();
    CanvasLoading* cover = CanvasLoading::Instance;
    ASSERT_NE(cover, nullptr);
    cover->ShowLoading(2.0f);
    cover->ShowLoading(0.5f);
    for (int i = 0; i < 29; ++i) engine.step(kFrame);
    EXPECT_TRUE(cover->loading->active_self());
    engine.step(kFrame);
    EXPECT_FALSE(cover->loading->active_self());
}

TEST_F(HomeTest, ReloadingTheGameSceneBuildsItsObjectsAnew) {
    load_home();
    zg::Ref<zg::GameObject> canvas = engine.find("Canvas");
    engine.scenes().load(1);
    // The load is carried out during this step; the old canvas is then destroyed, which empties
    // the reference held to it, and a new one is found under the same path.
    engine.step(kFrame);
    EXPECT_FALSE(canvas);
    EXPECT_NE(engine.find("Canvas/PanelMoney"), nullptr);
    EXPECT_NE(CanvasLoading::Instance, nullptr);
}

}  // namespace
