#pragma once
// A game session driven in-process, as the executable drives it, with an in-memory store.
#include <string>
#include <string_view>

#include "app/automation_driver.h"
#include "app/game_session.h"
#include "app/state_registry.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/store/key_value_store.h"

namespace zg::test {

inline SessionConfig session_config(double frame_time = 1.0 / 60.0) {
    SessionConfig c;
    c.frame_time = frame_time;
    c.seed = 7;
    return c;
}

struct DrivenGame {
    explicit DrivenGame(double frame_time = 1.0 / 60.0) : session(session_config(frame_time)) {}
    explicit DrivenGame(SessionConfig config) : session(std::move(config)) {}

    Reply run(std::string_view line) { return session.driver().execute(line); }
    std::string line(std::string_view command) { return session.driver().handle_line(command).value_or("<none>"); }
    Engine& engine() { return session.engine(); }
    uint64_t frame() { return engine().time().frame_count; }

    // Everything a command could change, as text: the state report, the store, the pointer and
    // joystick as queued, and the visible UI.
    std::string everything() {
        Reply all = Reply::object();
        all["state"] = session.state().snapshot();
        Reply store = Reply::object();
        KeyValueStore& s = engine().store();
        for (const std::string& k : s.keys()) {
            if (auto i = s.find_int(k))
                store[k] = *i;
            else
                store[k] = s.find_string(k).value_or("?");
        }
        all["store"] = store;
        AutomationDriver& d = session.driver();
        all["pointer"] = {d.pointer_down(), d.pointer_canvas_position().x, d.pointer_canvas_position().y};
        all["joystick"] = engine().input().joystick_axis();
        all["ui"] = run("ui");
        return write_reply(all);
    }

    GameSession session;
};

}  // namespace zg::test
