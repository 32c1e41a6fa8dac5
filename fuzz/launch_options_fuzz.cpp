// The program's own command line (zorblin --headless --clock ... ): the input is the arguments,
// separated by NUL bytes. Any arguments are read without a crash; what is accepted keeps the
// limits the options promise, and what is refused says why.
#include <algorithm>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "fuzz_support.h"

using zg::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = zg::fuzz::text_of(data, size);
    std::vector<std::string_view> args;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\0', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const zg::CommandLineResult r = zg::parse_command_line(args);
    if (!r.ok()) return 0;
    const zg::AppOptions& o = r.options;
    require(o.frame_time >= zg::kMinFrameTime && o.frame_time <= zg::kMaxFrameTime, "--dt stays within its limits");
    require(!o.frames || (*o.frames >= 1 && *o.frames <= zg::kMaxWindowFrames), "--frames stays within its limits");
    require(o.window_width >= 64 && o.window_width <= 8192 && o.window_height >= 64 && o.window_height <= 8192,
            "--window stays within its limits");
    require(!o.clock || *o.clock >= 0, "--clock is not before 1970");
    require(!(o.memory_store && o.store), "--store and --memory-store exclude each other");
    require(!o.render || o.headless, "--render goes with --headless");
    require(!o.frames || !o.headless, "--frames is for the window");
    require((!o.store || !o.store->empty()) && (!o.script || !o.script->empty()) && (!o.data || !o.data->empty()),
            "a file or folder given is not empty");
    require(!o.track_preview || (*o.track_preview >= 0 && *o.track_preview <= 999 && !o.track_preview_png.empty() &&
                                 !o.headless && !o.script && !o.store),
            "--track-preview has a track number, a file, and no game options beside it");
    return 0;
}
