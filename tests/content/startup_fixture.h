#pragma once
// The game as the app starts it: the shipped data folder loaded, the scenes registered, scene 0
// loaded, on the fixed frame time with a fresh in-memory store.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/game_data.h"
#include "content/game_scenes.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_Control.h"
#include "runner/Run_LevelController.h"

namespace startup_test {

inline constexpr double kFrame = 1.0 / 60.0;
inline const std::filesystem::path kDataDir = std::filesystem::path(ZG_SOURCE_DIR) / "data";

class StartupTest : public ::testing::Test {
protected:
    ~StartupTest() override {
        // A build without development logging switches the log off when the ad adapter comes up.
        zg::set_logging_enabled(true);
    }

    // Registers the scenes over the shipped data and builds the splash (one frame).
    void boot() {
        auto data = std::make_shared<GameData>();
        ASSERT_EQ(load_game_data(kDataDir, *data), "");
        register_game_scenes(engine, std::move(data));
        engine.scenes().load(0);
        step();
        ASSERT_EQ(engine.scenes().current(), 0);
    }
    // Steps until the game scene is in; false if it never comes.
    bool run_to_home(int limit = 1000) {
        for (int i = 0; i < limit && engine.scenes().current() != 1; ++i) step();
        return engine.scenes().current() == 1;
    }
    // The level's run, played without steering: play pressed on the runner's screen, then the
    // frames until the hand-over is over and the runner's screen hidden. False if it never ends
    // (the squad lost, or `limit` frames passed).
    bool play_straight_run(int limit = 60 * 60) {
        Run_CanvasController* canvas = Run_CanvasController::Instance;
        if (!canvas || !canvas->game_object().active_self()) return false;
        canvas->PlayGameRun();
        for (int i = 0; i < limit; ++i) {
            step();
            if (!canvas->game_object().active_self()) return true;
            if (canvas->lose && canvas->lose->active_self()) return false;
        }
        return false;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(kFrame);
    }
    int frame() const { return static_cast<int>(engine.time().frame_count); }

    zg::Engine engine;
};

}  // namespace startup_test
