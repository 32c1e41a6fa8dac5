#pragma once
// The command line of zorblin: what the player or the automation asked for at start-up.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zg {

struct AppOptions {
    bool headless = false;
    bool render = false;  // with --headless: draw offscreen, for screenshots
    bool help = false;
    int window_width = 540;  // --window WxH: the window's (or the offscreen picture's) size
    int window_height = 960;
    bool window_size_given = false;
    std::optional<int64_t> frames;         // the window closes after this many drawn frames
    std::optional<std::string> script;     // automation commands from this file instead of stdin
    std::optional<std::string> store;      // SQLite store file; default_store_path() when absent
    bool memory_store = false;             // nothing written to disk (tests, scenarios)
    std::optional<uint64_t> seed;          // a fresh seed when absent (reported by `state`)
    double frame_time = 1.0 / 60.0;        // seconds of one frame, fixed when headless
    std::optional<int64_t> clock;          // start of the device clock, local seconds (local_date_time.h)
    bool expect = false;                   // check `#>` / `#~` lines of the script (tools/run_scenario.sh)
    bool demo = false;                     // the engine's demo scene instead of the game
    std::optional<std::string> data;       // folder of the game's data files; the built-in one when absent
    std::optional<int64_t> track_preview;  // --track-preview N FILE.png: draw track N instead of playing
    std::string track_preview_png;
};

struct CommandLineResult {
    AppOptions options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// Reads the arguments after the program name. Accepts `--flag value` and `--flag=value`.
CommandLineResult parse_command_line(std::span<const std::string_view> args);

// The --help text, also printed (on standard error) after a bad command line.
std::string usage_text();

// Limits of --dt: a frame longer than a second or shorter than 0.1 ms makes no sense for the game.
inline constexpr double kMinFrameTime = 1e-4;
inline constexpr double kMaxFrameTime = 1.0;
// Limit of --frames: about 46 hours at 60 frames a second.
inline constexpr int64_t kMaxWindowFrames = 10'000'000;

}  // namespace zg
