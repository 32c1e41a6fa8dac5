/*
 * Runs the splash scene frame by frame with either of its two starters and checks when and how it
 * gives way to the game scene. The timed starter just waits; the other waits, shows a loading
 * screen with its progress, then switches. Both are measured in exact frames from the starter's
 * first frame, which comes one step after the scene is built. Waiting loops stop at frame 1000, so
 * a starter that never switches fails the test and does not hang it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game_data.h"
#include "content/game_scenes.h"
#include "content/splash_scene.h"
#include "framework/EventManager.h"
#include "framework/InitScene.h"
#include "framework/SceneData.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/ui/text.h"
#include "ui/PanelMoney.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SplashTest : public ::testing::Test {
protected:
    // Registers the game's scenes, with the splash holding `starter`, and builds the splash.
    void start_on_splash(SplashStarter starter) {
        register_game_scenes(engine);
        // Registered after the game's own scenes so that this splash takes the place of scene 0.
        // The builder refers to the fixture's data, so it may only run while the fixture lives.
        engine.scenes().register_scene(0, "Splash",
                                       [this, starter](zg::Engine& e) { build_splash_scene(e, data, starter); });
        engine.scenes().load(0);
        step();
        ASSERT_EQ(engine.scenes().current(), 0);
    }
    void step() { engine.step(kFrame); }
    int frame() const { return static_cast<int>(engine.time().frame_count); }
    bool loading_shown() const { return engine.find("SceneData/content") != nullptr; }
    std::string loading_text() const {
        zg::GameObject* label = engine.find("SceneData/content/txtLoading");
        // Empty text when the label cannot be found, as while the loading screen is hidden.
        return label ? label->get_component<zg::Text>()->text() : "";
    }

    // Declared before the engine, so it is destroyed after it and outlives the scenes built from
    // it.
    GameData data;
    zg::Engine engine;
};

TEST_F(SplashTest, TimedStarterLoadsTheGameSceneFourSecondsAfterItsFirstFrame) {
    start_on_splash(SplashStarter::Timed);
    const int first = frame() + 1;  // the starter's first frame is the next one
    while (engine.scenes().current() == 0 && frame() < 1000) step();
    // 4 s at 60 frames a second is 240 frames.
    EXPECT_EQ(frame(), first + 240);
    EXPECT_EQ(engine.scenes().current(), 1);
    // The starter lives on in the game scene and loads nothing more.
    ASSERT_NE(engine.find("InitScene"), nullptr);
    // A second load of the game scene would destroy this panel and empty the reference, so its
    // surviving ten more seconds proves that none took place.
    zg::Ref<PanelMoney> panel = engine.find_component<PanelMoney>();
    for (int i = 0; i < 600; ++i) step();
    EXPECT_TRUE(panel);
}

TEST_F(SplashTest, LoadingScreenStarterShowsProgressThenLetsTheGameSceneIn) {
    start_on_splash(SplashStarter::WithLoadingScreen);
    const int first = frame() + 1;
    while (!loading_shown() && frame() < 1000) step();
    EXPECT_EQ(frame(), first + 180);  // 3 s
    std::vector<std::string> texts;
    while (engine.scenes().current() == 0 && frame() < 1000) {
        // A text is kept only when it differs from the one before, so the list holds the steps of
        // the progress and not one entry per frame.
        if (loading_shown() && (texts.empty() || texts.back() != loading_text())) texts.push_back(loading_text());
        step();
    }
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts.front(), "Loading 0%");
    EXPECT_EQ(texts[1], "Loading 3%");
    EXPECT_EQ(texts.back(), "Loading 100%");
    // 30 frames to get ready, one showing 100%, then the switch.
    EXPECT_EQ(frame(), first + 180 + 31);
    EXPECT_EQ(engine.scenes().current(), 1);
    EXPECT_NE(engine.find("SceneData"), nullptr);
    EXPECT_FALSE(loading_shown());
    EXPECT_NE(engine.find("Canvas/PanelMoney/txtCoin"), nullptr);
}

TEST_F(SplashTest, LoadReadyAfterOneFrameHidesTheScreenInTheFrameItAllowsTheSwitch) {
    start_on_splash(SplashStarter::WithLoadingScreen);
    SceneData* starter = SceneData::Instance();
    ASSERT_NE(starter, nullptr);
    // Has to be set before the load begins; one frame of loading leaves no progress between 0% and
    // 100%.
    starter->loadFrames = 1;
    while (!loading_shown() && frame() < 1000) step();
    EXPECT_EQ(loading_text(), "Loading 0%");  // the load is asked for in this frame
    step();
    EXPECT_EQ(loading_text(), "Loading 100%");
    // Full progress is shown for one frame while the splash is still current; the next step hides
    // the screen and switches together.
    EXPECT_EQ(engine.scenes().current(), 0);
    step();
    EXPECT_FALSE(loading_shown());
    EXPECT_EQ(engine.scenes().current(), 1);
}

TEST_F(SplashTest, LoadScenePushReachesTheEnabledStarter) {
    start_on_splash(SplashStarter::WithLoadingScreen);
    step();
    // The screen is checked with no step in between: the event must reach the starter within the
    // call itself.
    EXPECT_FALSE(EventManager::Instance().Push(EventKey::LoadScene, {int32_t{1}}).has_value());
    EXPECT_TRUE(loading_shown());
}

// 0.9 already counts as ready and reads 100%, while 0.899 is cut to 89%, so no text between 90%
// and 99% comes up.
TEST(SceneDataText, ProgressIsCutTowardsZeroAndReadsFullOnceReady) {
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.0f, "Loading 0%"},
                 {0.456f, "Loading 45%"},
                 {0.899f, "Loading 89%"},
                 {0.9f, "Loading 100%"},
                 {1.0f, "Loading 100%"}};
    for (const auto& c : cases) EXPECT_EQ(SceneData::LoadingText(c.progress), c.text) << c.progress;
}

}  // namespace
