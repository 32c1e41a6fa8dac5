#include "app/app.h"

#include <fstream>
#include <iostream>
#include <random>

#include "app/command_line.h"
#include "app/command_loop.h"
#include "app/game_session.h"
#include "app/store_setup.h"
#include "platform/store/key_value_store.h"

namespace zg {
namespace {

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

    const std::string source = o.script ? *o.script : "standard input";
    if (!o.headless)
        err << "zorblin: there is no window yet (it comes with the renderer), so the game runs headless:\n"
            << "  frames advance only on commands; reading commands from " << source
            << " (type 'help' for the list, 'quit' to leave)\n"
            << "  store: " << opened.description << "\n";

    SessionConfig config;
    config.frame_time = o.frame_time;
    config.seed = o.seed ? *o.seed : fresh_seed();
    config.store = std::move(opened.store);
    config.clock = o.clock;
    GameSession session(std::move(config));

    CommandLoopOptions loop;
    loop.source = o.script ? *o.script : "stdin";
    loop.check_expectations = o.expect;
    CommandLoopResult result = run_command_loop(session.driver(), o.script ? script : in, out, err, loop);
    session.shut_down();
    if (o.expect && result.failures > 0) return kExitExpectations;
    return kExitOk;
}

}  // namespace zg
