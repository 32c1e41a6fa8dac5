#pragma once
// What a run of the program is made of, in the order it is built: the view (when drawn), the
// devices it installs into the engine, the session. Kept on the heap together because in the
// browser the window's frames outlive run_zorblin (window_loop.h). Its end ends the game: the
// session's shut_down, then the parts in the reverse of their making.
#include <memory>

#include "app/game_session.h"
#include "app/game_view.h"
#include "app/window_services.h"

namespace zg {

struct RunningGame {
    std::unique_ptr<GameView> view;
    std::unique_ptr<DrawnServices> drawn;
    std::unique_ptr<GameSession> session;
    double frame_time = 1.0 / 60.0;

    RunningGame() = default;
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    ~RunningGame() {
        if (session) session->shut_down();
        session.reset();
        drawn.reset();
        view.reset();
    }
};

}  // namespace zg
