/*
 * Turns the program's arguments into AppOptions, or into the text of the first error found.
 * parse_command_line walks the arguments once: find_flag looks each name up in kFlags, the loop
 * settles where its value comes from, and apply checks that value and stores it. --track-preview
 * takes two values and is handled in the loop itself. Rules about options used together are tested
 * after the walk, so the order in which options are written does not matter.
 */
#include "app/command_line.h"

#include <cmath>
#include <set>

#include "app/number_text.h"
#include "platform/services/local_date_time.h"
#include "render/window/window.h"

namespace zg {

std::string usage_text() {
    return R"(usage: zorblin [options]

Starts Zorblin Gobbet in its window (540 x 960, resizable): the mouse or a touch screen is the
finger, closing the window quits. --headless plays without a window, driven by automation commands
(docs/automation.md) from standard input or from a script.

options:
  --headless              no window; frames run on the fixed frame time, driven by the commands
  --render                with --headless: draw offscreen (no display needed), so that
                          `screenshot FILE` works
  --window WxH            size of the window, or of the offscreen picture with --render
                          (default 540x960)
  --script FILE           read the commands from FILE instead of standard input; in the window
                          the script's commands run first, each frame they run drawn, then the
                          game goes on in real time unless the script ended with `quit`
  --frames N              the window closes after N drawn frames (smoke tests, start-up timing)
  --store PATH            keep the player's data in the SQLite file PATH
                          (default: zorblin-gobbet/progress.db in the user's data folder)
  --memory-store          keep the player's data in memory only (tests and scenarios)
  --seed N                seed of the game's random source (default: a fresh one, shown by `state`)
  --dt SECONDS            length of one frame run by a command, 0.0001 to 1 (default 1/60)
  --clock DATETIME        start of the device clock, YYYY-MM-DDTHH:MM:SS local time
                          (default: the computer's clock)
  --data DIR              folder of the game's data files (units.json, levels.json, ads.json,
                          rewards.json, tracks/track_00.json ...; default: the data folder
                          of the source tree)
  --demo                  start the engine's demo scene instead of the game
  --track-preview N FILE  draw runner track N of the data folder from above into the PNG
                          FILE and quit (goes with --data only)
  --expect                check the `#>` and `#~` expectation lines of the script against the
                          replies; exit 3 on a mismatch (used by tools/run_scenario.sh)
  -h, --help              this text

exit codes: 0 done (end of input, `quit` or the window closed), 1 the store, the script or the
            window cannot be used, 2 bad command line, 3 an expectation did not hold
)";
}

namespace {

// takes_value decides whether the loop consumes the following argument, so it must agree with what
// apply does for that name.
struct Flag {
    std::string_view name;
    bool takes_value;
};

// The names are string literals that live as long as the program, so views of them can be kept in
// the set of options already seen. A new option needs an entry here and a branch in apply; with
// the entry alone it would be accepted and do nothing.
constexpr Flag kFlags[] = {
    {"--headless", false}, {"--render", false},       {"--window", true}, {"--frames", true}, {"--script", true},
    {"--store", true},     {"--memory-store", false}, {"--seed", true},   {"--dt", true},     {"--clock", true},
    {"--expect", false},   {"--help", false},         {"--demo", false},  {"--data", true},   {"--track-preview", true},
};

// -h is turned into --help before the search, so both spellings share one entry and `-h --help`
// counts as the same option given twice.
const Flag* find_flag(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const Flag& f : kFlags)
        if (f.name == name) return &f;
    return nullptr;
}

// Applies one flag; returns an error text, empty when good.
std::string apply(AppOptions& o, std::string_view flag, std::string_view value) {
    // An owned copy, needed for building the messages and for the options that keep text.
    const std::string v(value);
    if (flag == "--headless")
        o.headless = true;
    else if (flag == "--render")
        o.render = true;
    else if (flag == "--help" || flag == "-h")
        o.help = true;
    else if (flag == "--memory-store")
        o.memory_store = true;
    else if (flag == "--expect")
        o.expect = true;
    else if (flag == "--demo")
        o.demo = true;
    else if (flag == "--data") {
        // An empty value can arrive through `--data=` or an empty argument, so the options that
        // name a file or folder test for it themselves.
        if (v.empty()) return "--data needs a folder";
        o.data = v;
    } else if (flag == "--script") {
        if (v.empty()) return "--script needs a file name";
        o.script = v;
    } else if (flag == "--store") {
        if (v.empty()) return "--store needs a file path";
        o.store = v;
    } else if (flag == "--window") {
        std::string error;
        if (!parse_window_size(value, o.window_width, o.window_height, error)) return "--window: " + error;
        // Kept apart from the size because `--window 540x960` leaves the same numbers as the
        // defaults, yet the checks on combined options must know that it was given.
        o.window_size_given = true;
    } else if (flag == "--frames") {
        // The optional is tested first, so the range comparisons never read a missing value.
        auto n = parse_integer(value);
        if (!n || *n < 1 || *n > kMaxWindowFrames)
            return "--frames must be a whole number from 1 to " + std::to_string(kMaxWindowFrames) + ", got '" + v +
                   "'";
        o.frames = *n;
    } else if (flag == "--seed") {
        // Parsed as unsigned because the seed may use all 64 bits, and the upper half of that
        // range does not fit int64_t.
        auto n = parse_unsigned(value);
        if (!n) return "--seed must be a whole number from 0 to 18446744073709551615, got '" + v + "'";
        o.seed = *n;
    } else if (flag == "--dt") {
        auto d = parse_number(value);
        // The message spells the limits out as text, as does usage_text, so a change to
        // kMinFrameTime or kMaxFrameTime has to be carried over to both.
        if (!d || *d < kMinFrameTime || *d > kMaxFrameTime)
            return "--dt must be a number of seconds from 0.0001 to 1, got '" + v + "'";
        o.frame_time = *d;
    } else if (flag == "--clock") {
        auto t = parse_local_time(value);
        if (!t) return "--clock must be a date and time YYYY-MM-DDTHH:MM:SS (from 1970), got '" + v + "'";
        o.clock = *t;
    }
    return {};
}

}  // namespace

// --help is only recorded and the walk goes on, so a bad argument after it still makes the result
// an error.
CommandLineResult parse_command_line(std::span<const std::string_view> args) {
    CommandLineResult r;
    std::set<std::string_view> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only the first '=' splits, so `--store=a=b` gives the name --store and the value a=b. An
        // argument without the leading dashes stays whole.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Flag* flag = find_flag(name);
        if (!flag) {
            r.error = arg.starts_with("-") ? "unknown option '" + std::string(arg) + "'"
                                           : "unexpected argument '" + std::string(arg) + "'";
            return r;
        }
        // The table's name goes into the set, not the argument's text, so `--seed=1 --seed 2` is
        // caught as a repeat.
        if (!seen.insert(flag->name).second) {
            r.error = "option " + std::string(flag->name) + " given twice";
            return r;
        }
        // The test i + 2 >= size asks for two more arguments: at i = 0 with three arguments, 2 >=
        // 3 is false and both values exist. The `=` form is refused, as it could carry only one of
        // them.
        if (flag->name == "--track-preview") {
            // Two values: the track's number and the picture's file.
            if (value || i + 2 >= args.size()) {
                r.error = "--track-preview needs a track number and a PNG file";
                return r;
            }
            const auto n = parse_integer(args[i + 1]);
            if (!n || *n < 0 || *n > 999) {
                r.error = "--track-preview: the track number must be a whole number from 0 to 999, got '" +
                          std::string(args[i + 1]) + "'";
                return r;
            }
            if (args[i + 2].empty()) {
                r.error = "--track-preview needs a PNG file";
                return r;
            }
            r.options.track_preview = *n;
            r.options.track_preview_png = std::string(args[i + 2]);
            // Steps over both values; the loop's own ++i then moves on to the next option.
            i += 2;
            continue;
        }
        // The next argument is taken as the value whatever it looks like, so `--script --demo`
        // names a file called --demo and does not start the demo.
        if (flag->takes_value && !value) {
            if (i + 1 >= args.size()) {
                r.error = "option " + std::string(flag->name) + " needs a value";
                return r;
            }
            value = args[++i];
        } else if (!flag->takes_value && value) {
            r.error = "option " + std::string(flag->name) + " takes no value";
            return r;
        }
        // Options without a value reach apply with an empty one, which their branches ignore.
        r.error = apply(r.options, flag->name, value.value_or(""));
        if (!r.ok()) return r;
    }
    // Reached only when each argument was good by itself. The chain stops at the first rule
    // broken, so one error is reported even if several combinations clash.
    const AppOptions& o = r.options;
    // The set's size shows whether anything else was given. With --data, two names are allowed, so
    // adding --seed makes three and fails; without --data, one name is the limit.
    if (o.track_preview && seen.size() > (o.data ? 2u : 1u))
        r.error = "--track-preview goes with --data only";
    else if (o.memory_store && o.store)
        r.error = "--store and --memory-store exclude each other";
    else if (o.render && !o.headless)
        r.error = "--render goes with --headless (the window always draws)";
    else if (o.window_size_given && o.headless && !o.render)
        r.error = "--window needs the window, or --headless --render";
    else if (o.frames && o.headless)
        r.error = "--frames is for the window; headless, frames run only when commands run them";
    return r;
}

}  // namespace zg
