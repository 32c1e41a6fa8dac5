// The window's frame loop in-process, on SDL's offscreen driver asked for by name as CI does:
// every frame a script's command runs is drawn, closing the window stops a long command and the
// real-time loop, and the frame limit ends the loop by itself.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "app/game_view.h"
#include "app/session_fixture.h"
#include "app/window_loop.h"
#include "app/window_services.h"
#include "platform/audio/audio_system.h"
#include "render/audio/audio_mixer_backend.h"
#include "render/window/window.h"

namespace zg::test {
namespace {

void push_quit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// SDL's drivers, asked for by name before anything of SDL starts (the sound device's worker
// thread reads them too).
struct OffscreenDrivers {
    OffscreenDrivers() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

// A session shown in a window, set up as the program sets it up.
struct WindowedGame {
    explicit WindowedGame(std::optional<int64_t> frame_limit = {}) {
        GameViewConfig vc;
        vc.width = 270;
        vc.height = 480;
        vc.frame_limit = frame_limit;
        view = GameView::open(vc, error);
        if (!view) return;
        services.emplace(true);  // as the program does: once the window is open
        SessionConfig config = session_config();
        config.prepare = [this](Engine& e) {
            view->attach(e);
            services->install(e, *view);
        };
        game = std::make_unique<DrivenGame>(std::move(config));
        game->session.driver().set_view(view.get());
    }
    OffscreenDrivers drivers;
    std::string error;
    std::unique_ptr<GameView> view;
    std::optional<DrawnServices> services;
    std::unique_ptr<DrivenGame> game;
};

TEST(WindowLoop, EveryFrameACommandRunsIsDrawnAndClosingStopsIt) {
    WindowedGame w;
    ASSERT_TRUE(w.view) << w.error;
    EXPECT_FALSE(w.view->offscreen()) << "a window, on a driver that shows nothing";
    EXPECT_EQ(w.game->engine().screen_width(), 270) << "the screen is the window's before the scene is built";
    w.game->run("frames 4");
    EXPECT_EQ(w.view->frames_drawn(), 4);
    w.game->run("tap btn_start");
    EXPECT_EQ(w.view->frames_drawn(), 6);
    EXPECT_EQ(w.game->run("get demo_taps")["value"], 1);

    push_quit();
    Reply r = w.game->run("advance 100");
    EXPECT_EQ(r["frames"], 1) << "the player closed the window: no more frames";
    EXPECT_TRUE(w.game->session.driver().quit_requested());

    // The sound device, opened off the main thread, is installed by a frame once it is there.
    w.services->audio().wait();
    w.view->frame_ran();
    EXPECT_TRUE(w.services->audio().settled());
    EXPECT_TRUE(dynamic_cast<MixerAudioBackend*>(&w.game->engine().audio().backend()));
}

TEST(WindowLoop, RealTimeFramesUntilClosedOrTheLimit) {
    {
        WindowedGame w;
        ASSERT_TRUE(w.view) << w.error;
        const uint64_t before = w.game->frame();
        push_quit();
        run_window_loop(*w.view, w.game->engine());
        EXPECT_EQ(w.game->frame(), before) << "closed before the first frame";
    }
    WindowedGame w(12);
    ASSERT_TRUE(w.view) << w.error;
    const uint64_t before = w.game->frame();
    run_window_loop(*w.view, w.game->engine());
    EXPECT_EQ(w.view->frames_drawn(), 12);
    EXPECT_EQ(w.game->frame(), before + 12);
    // Real time, measured and clamped: never more than the clamp per frame, never nothing.
    const double t = w.game->engine().time().unscaled_time;
    EXPECT_GT(t, 0.0);
    EXPECT_LE(t, 13 * 0.1 + 1e-9);
}

}  // namespace
}  // namespace zg::test
