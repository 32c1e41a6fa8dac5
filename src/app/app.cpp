#include "app/app.h"

#include <fstream>
#include <iostream>
#include <random>

#include "app/automation_driver.h"
#include "app/command_line.h"
#include "app/command_loop.h"
#include "app/game_session.h"
#include "app/game_view.h"
#include "app/store_setup.h"
#include "app/track_preview.h"
#include "app/window_loop.h"
#include "app/window_services.h"
#include "content/game_data.h"
#include "platform/store/key_value_store.h"

namespace zg {
namespace {

// --track-preview: reads the data folder as the game does, then draws the one track.
int preview_track(const AppOptions& o, std::ostream& out, std::ostream& err) {
    GameData game;
    const std::string folder = o.data ? *o.data : std::string(ZG_DATA_DIR);
    if (std::string error = load_game_data(folder, game); !error.empty()) {
        err << "zorblin: " << error << "\n";
        return kExitCannotRun;
    }
    const auto index = static_cast<size_t>(*o.track_preview);
    if (index >= game.tracks.size()) {
        err << "zorblin: --track-preview: there is no track " << index << " (the data folder holds tracks 0 to "
            << game.tracks.size() - 1 << ")\n";
        return kExitCannotRun;
    }
    std::string error;
    if (!write_track_preview(game.tracks[index], index, o.track_preview_png, error)) {
        err << "zorblin: --track-preview: " << error << "\n";
        return kExitCannotRun;
    }
    out << "zorblin: track " << index << " drawn in " << o.track_preview_png << "\n";
    return kExitOk;
}

uint64_t fresh_seed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace

int run_zorblin(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
    CommandLineResult cl = parse_command_line(args);
    if (!cl.ok()) {
        err << "zorblin: " << cl.error << "\n\n" << usage_text();
        return kExitUsage;
    }
    const AppOptions& o = cl.options;
    if (o.help) {
        out << usage_text();
        return kExitOk;
    }
    if (o.track_preview) return preview_track(o, out, err);
    const bool windowed = !o.headless;

    std::ifstream script;
    if (o.script) {
        script.open(*o.script);
        if (!script) {
            err << "zorblin: cannot read the script '" << *o.script << "'\n";
            return kExitCannotRun;
        }
    }
    OpenedStore opened = open_player_store(o);
    if (!opened.store) {
        // The store's message names the file and the problem.
        err << "zorblin: " << opened.error << "\n";
        return kExitCannotRun;
    }

    // The game's data is checked before anything opens: a bad file stops here with its name, the
    // field and what is wrong.
    std::shared_ptr<GameData> game;
    if (!o.demo) {
        game = std::make_shared<GameData>();
        const std::string folder = o.data ? *o.data : std::string(ZG_DATA_DIR);
        if (std::string error = load_game_data(folder, *game); !error.empty()) {
            err << "zorblin: " << error << "\n";
            return kExitCannotRun;
        }
    }

    // Before the engine exists: with no display this is where the program stops, at once.
    auto run = std::make_unique<RunningGame>();
    std::unique_ptr<GameView>& view = run->view;
    if (windowed || o.render) {
        GameViewConfig vc;
        vc.offscreen = !windowed;
        vc.width = o.window_width;
        vc.height = o.window_height;
        vc.frame_limit = o.frames;
        std::string error;
        view = GameView::open(vc, error);
        if (!view) {
            err << "zorblin: " << error << "\n";
            return kExitCannotRun;
        }
    }
    if (windowed) err << "zorblin: store: " << opened.description << "\n";
    if (view) run->drawn = std::make_unique<DrawnServices>(windowed);

    SessionConfig config;
    config.game = std::move(game);
    config.frame_time = o.frame_time;
    config.seed = o.seed ? *o.seed : fresh_seed();
    config.store = std::move(opened.store);
    config.clock = o.clock;
    if (view)
        config.prepare = [parts = run.get()](Engine& engine) {
            parts->view->attach(engine);
            parts->drawn->install(engine, *parts->view);
        };
    run->frame_time = o.frame_time;
    run->session = std::make_unique<GameSession>(std::move(config));
    GameSession& session = *run->session;
    session.driver().set_view(view.get());

    CommandLoopResult result;
    if (windowed) view->draw();  // the boot frame, on screen at once
    // Headless the commands come from the script or standard input; in the window only from a
    // script, after which the player has the window.
    if (!windowed || o.script) {
        CommandLoopOptions loop;
        loop.source = o.script ? *o.script : "stdin";
        loop.check_expectations = o.expect;
        result = run_command_loop(session.driver(), o.script ? script : in, out, err, loop);
    }
    const int code = o.expect && result.failures > 0 ? kExitExpectations : kExitOk;
    // The game ends with `run`: here, or (in the window) when the window closes.
    if (windowed && !result.quit) play_in_window(std::move(run));
    return code;
}

}  // namespace zg
