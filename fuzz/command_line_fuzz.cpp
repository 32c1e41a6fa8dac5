// The automation protocol's command lines. Any line splits into words or says why; the words
// read back the same when written out again; each argument reader keeps its promises. Then the
// lines go through a headless session's command loop (the engine's demo scene on a memory store,
// expectation lines checked as in a script): one JSON reply per command, and a refused command
// changes nothing.
//
// Building a session takes a few milliseconds, so one serves many inputs. That stays
// reproducible because the commands that ran on it changed nothing: refused ones and the
// read-only ones (both checked below). After any other command has run, the next input gets a
// fresh session. Frames are capped so that an input stays cheap.
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/automation_driver.h"
#include "app/command_args.h"
#include "app/command_loop.h"
#include "app/command_words.h"
#include "app/game_session.h"
#include "app/number_text.h"
#include "fuzz_support.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/services/device_services.h"
#include "platform/services/headless_device.h"
#include "platform/services/lifecycle_events.h"
#include "platform/services/stand_in_ads_network.h"
#include "platform/store/key_value_store.h"

using zg::fuzz::require;

namespace {

constexpr int64_t kClockStart = 1'704'067'200;  // 2024-01-01T00:00:00
constexpr int64_t kMaxFrames = 3;

bool is_read_only(std::string_view command) {
    return command == "get" || command == "state" || command == "ui" || command == "help";
}

// Everything a command could change that a refused one must leave alone.
struct Fingerprint {
    std::vector<std::pair<std::string, std::string>> store;
    uint64_t frame = 0;
    bool pointer_down = false;
    float pointer_x = 0, pointer_y = 0;
    float joystick = 0;
    double clock = 0;
    bool network = false, paused = false, quit_event = false, quit = false;
    int next_ad = -1;
    bool operator==(const Fingerprint&) const = default;
};

Fingerprint fingerprint(zg::AutomationDriver& d) {
    zg::Engine& e = d.engine();
    Fingerprint f;
    const zg::KeyValueStore& store = e.store();
    for (const std::string& key : store.keys()) {
        const auto i = store.find_int(key);
        f.store.emplace_back(key, i ? "int " + std::to_string(*i) : "text " + store.find_string(key).value_or(""));
    }
    f.frame = e.time().frame_count;
    f.pointer_down = d.pointer_down();
    f.pointer_x = d.pointer_canvas_position().x;
    f.pointer_y = d.pointer_canvas_position().y;
    f.joystick = e.input().joystick_axis();
    f.clock = e.device().clock().now_precise();
    const auto* device = dynamic_cast<const zg::HeadlessDevice*>(&e.device());
    f.network = device && device->network_reachable();
    f.paused = e.device().lifecycle().paused();
    f.quit_event = e.device().lifecycle().quit_raised();
    f.quit = d.quit_requested();
    if (const auto* ads = dynamic_cast<const zg::StandInAdsNetwork*>(&e.ads()))
        f.next_ad = static_cast<int>(ads->next_outcome());
    return f;
}

// The frames a checked `frames N` or `advance SECONDS` asks for.
int64_t frames_asked(zg::AutomationDriver& d, std::string_view command, const zg::CommandArgs& a) {
    if (command == "frames") return zg::parse_integer(a.word(0).text).value_or(0);
    if (command == "advance") return d.frames_for(zg::parse_number(a.word(0).text).value_or(0));
    return 0;
}

void check_readers(const zg::CommandWords& words) {
    for (size_t i = 0; i < words.args.size(); ++i) {
        const zg::CommandWord& w = words.args[i];
        {
            zg::CommandArgs a(words.args, "fuzz");
            const auto v = a.bare(i, "WORD");
            require(v.has_value() == !w.quoted && v.has_value() == a.ok(), "a bare word is any unquoted word");
        }
        {
            zg::CommandArgs a(words.args, "fuzz");
            const auto v = a.text(i, "TEXT");
            require(v.has_value() == !w.text.empty() && v.has_value() == a.ok(), "a text is any word but an empty one");
        }
        {
            zg::CommandArgs a(words.args, "fuzz");
            const auto v = a.integer(i, "N", -1000, 1000);
            require(v.has_value() == a.ok(), "an integer is read or its error kept");
            require(!v || (!w.quoted && *v >= -1000 && *v <= 1000), "an integer is a bare word within its range");
        }
        {
            zg::CommandArgs a(words.args, "fuzz");
            const auto v = a.number(i, "X", -1e6, 1e6);
            require(v.has_value() == a.ok(), "a number is read or its error kept");
            require(!v || (!w.quoted && std::isfinite(*v) && *v >= -1e6 && *v <= 1e6),
                    "a number is a finite bare word within its range");
            if (v) require(zg::parse_number(zg::number_text(*v)) == *v, "a number's text in an error reads back");
        }
        {
            zg::CommandArgs a(words.args, "fuzz");
            const auto v = a.choice(i, "STATE", {"on", "off"});
            require(v.has_value() == a.ok(), "a choice is read or its error kept");
            require(!v || (!w.quoted && w.text == (*v == 0 ? "on" : "off")), "a choice is one of its words, bare");
        }
        zg::CommandArgs counted(words.args, "fuzz");
        require(counted.count(1, 2) == (words.args.size() >= 1 && words.args.size() <= 2), "a count is a count");
    }
}

void check_words(std::string_view line) {
    const zg::CommandWords words = zg::split_command(line);
    if (!words.ok()) return;
    require(!words.name.empty() || words.args.empty(), "arguments come after a command name");
    // Written out again, quoted words as JSON strings, the line splits into the same words.
    std::string again = words.name;
    for (const zg::CommandWord& w : words.args) {
        if (!w.quoted)
            require(!w.text.empty() && w.text.find_first_of(" \t\r\n") == std::string::npos,
                    "a bare word is a run of characters other than white space");
        again += ' ';
        again += w.quoted ? nlohmann::json(w.text).dump() : w.text;
    }
    const zg::CommandWords back = zg::split_command(again);
    require(back.ok() && back.name == words.name && back.args.size() == words.args.size(),
            "a line written out again splits the same");
    for (size_t i = 0; i < words.args.size(); ++i)
        require(back.args[i].text == words.args[i].text && back.args[i].quoted == words.args[i].quoted,
                "a line written out again gives the same words");
    check_readers(words);
}

// The replies the loop wrote: one JSON object per command, each with "ok", an error saying what.
void check_replies(const std::string& out, const zg::CommandLoopResult& result) {
    std::istringstream lines(out);
    std::string line;
    int replies = 0;
    while (std::getline(lines, line)) {
        ++replies;
        const nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
        require(!reply.is_discarded() && reply.is_object(), "a reply is one JSON object");
        const auto ok = reply.find("ok");
        require(ok != reply.end() && ok->is_boolean(), "a reply says whether it went well");
        if (!ok->get<bool>()) {
            const auto error = reply.find("error");
            require(error != reply.end() && error->is_string() && !error->get<std::string>().empty(),
                    "a refusal says what was wrong");
        }
    }
    require(replies == result.commands, "every command gets exactly one reply");
    require(result.failures <= result.expectations, "only expectations fail");
}

class Harness {
public:
    void run(std::string_view input) {
        for (size_t start = 0; start <= input.size();) {
            const size_t end = std::min(input.find('\n', start), input.size());
            check_words(input.substr(start, end - start));
            start = end + 1;
        }

        if (!session_ || changed_) build();
        std::istringstream in{std::string(input)};
        std::ostringstream out, diagnostics;
        zg::CommandLoopOptions options;
        options.source = "fuzz";
        options.check_expectations = true;
        const zg::CommandLoopResult result = zg::run_command_loop(session_->driver(), in, out, diagnostics, options);
        check_replies(out.str(), result);
    }

private:
    void build() {
        session_.reset();
        zg::SessionConfig config;
        config.seed = 7;
        config.clock = kClockStart;
        session_ = std::make_unique<zg::GameSession>(std::move(config));
        changed_ = false;
        watch_commands();
    }

    // Wraps every command's parser: it must change nothing, it gives an action exactly when the
    // arguments are good, read-only actions change nothing either, and frames are capped.
    void watch_commands() {
        zg::CommandTable& table = session_->driver().commands();
        const std::vector<zg::CommandEntry> entries = table.entries();
        for (zg::CommandEntry entry : entries) {
            entry.parse = [this, name = entry.name, parse = entry.parse](zg::AutomationDriver& d,
                                                                         zg::CommandArgs& a) -> zg::CommandAction {
                const Fingerprint before = fingerprint(d);
                zg::CommandAction action = parse(d, a);
                require(fingerprint(d) == before, "reading a command's arguments changes nothing");
                require(static_cast<bool>(action) == a.ok(), "a command gives an action exactly when it is good");
                if (!action) return action;
                if (frames_asked(d, name, a) > kMaxFrames) {
                    a.fail("more frames than the fuzzer runs");
                    return {};
                }
                if (is_read_only(name))
                    return [&d, action = std::move(action), before] {
                        zg::Reply reply = action();
                        require(fingerprint(d) == before, "a read-only command changes nothing");
                        return reply;
                    };
                changed_ = true;
                return action;
            };
            table.add(std::move(entry));
        }
    }

    std::unique_ptr<zg::GameSession> session_;
    bool changed_ = false;  // a command ran that may have changed the session
};

Harness* g_harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zg::fuzz::quiet_log();
    g_harness = new Harness();  // lives to the end of the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_harness->run(zg::fuzz::text_of(data, size));
    return 0;
}
