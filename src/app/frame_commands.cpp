// advance, frames, state, help, quit.
#include "app/automation_driver.h"
#include "app/standard_commands.h"
#include "app/state_registry.h"
#include "platform/engine.h"

namespace zg {
namespace {

// Shared by advance and frames. It reports the count run_frames returned, not the count asked for,
// and reads the time afterwards, so frame and time describe the end of the run.
Reply ran(AutomationDriver& d, int64_t asked) {
    const int64_t frames = d.run_frames(asked);
    const Time& t = d.engine().time();
    Reply r = ok_reply();
    r["frames"] = frames;
    r["frame"] = t.frame_count;
    r["time"] = t.game_time;
    return r;
}

CommandAction parse_advance(AutomationDriver& d, CommandArgs& a) {
    auto seconds = a.count(1) ? a.number(0, "SECONDS", 0.0, 1e6) : std::nullopt;
    if (!seconds) return {};
    const int64_t n = d.frames_for(*seconds);
    // The bound on seconds does not bound the frames, which depend on the frame time: at 1/60 s,
    // 1,000,000 seconds are about 60,000,000 frames. Hence this second test, before anything runs.
    if (n > kMaxFramesPerCommand) {
        a.fail(std::to_string(n) + " frames is more than one command may run (" + std::to_string(kMaxFramesPerCommand) +
               "); split it");
        return {};
    }
    return [&d, n] { return ran(d, n); };
}

CommandAction parse_frames(AutomationDriver& d, CommandArgs& a) {
    // The cap is the upper end of the range, so no separate test follows as in parse_advance; 0 is
    // accepted.
    auto n = a.count(1) ? a.integer(0, "N", 0, kMaxFramesPerCommand) : std::nullopt;
    if (!n) return {};
    return [&d, n = *n] { return ran(d, n); };
}

CommandAction parse_state(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(0, 1)) return {};
    if (a.size() == 0)
        return [&d] {
            Reply r = ok_reply();
            r["state"] = d.state().snapshot();
            return r;
        };
    auto name = a.text(0, "NAME");
    if (!name) return {};
    if (!d.state().has(*name)) {
        std::string known;
        for (auto& n : d.state().names()) known += (known.empty() ? "" : ", ") + n;
        a.fail("no state named '" + std::string(*name) + "' (known: " + known + ")");
        return {};
    }
    // The action owns a copy of the name, so it does not depend on the arguments when it runs
    // later.
    return [&d, name = std::string(*name)] {
        Reply r = ok_reply();
        r["name"] = name;
        // A provider can be removed between the check above and this call, as DemoReport does when
        // it is destroyed; the state is then a default Reply.
        r["state"] = d.state().snapshot(name).value_or(Reply());
        return r;
    };
}

CommandAction parse_help(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(0)) return {};
    return [&d] {
        Reply list = Reply::array();
        // The table is walked when the action runs, so the list shows the entries present at that
        // time.
        for (const CommandEntry& c : d.commands().entries())
            list.push_back(Reply{{"name", c.name}, {"usage", c.usage}, {"summary", c.summary}});
        Reply r = ok_reply();
        r["commands"] = std::move(list);
        return r;
    };
}

CommandAction parse_quit(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(0)) return {};
    return [&d] {
        // This is a request: the action still goes on to build and return its reply.
        d.request_quit();
        Reply r = ok_reply();
        r["quit"] = true;
        return r;
    };
}

}  // namespace

void add_frame_commands(CommandTable& t) {
    t.add({"advance", "advance SECONDS", "runs the whole frames that cover SECONDS of frame time", parse_advance});
    t.add({"frames", "frames N", "runs N frames", parse_frames});
    t.add({"state", "state [NAME]", "the game's state, all of it or one part", parse_state});
    t.add({"help", "help", "lists the commands", parse_help});
    t.add({"quit", "quit", "replies, then the game exits", parse_quit});
}

}  // namespace zg
