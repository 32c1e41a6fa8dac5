#pragma once
// The headless automation driver: takes one command line at a time, runs it against the engine
// and answers with exactly one JSON reply. The commands themselves live in a CommandTable
// (standard_commands.h adds the built-in ones); docs/automation.md describes them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_table.h"
#include "app/reply.h"
#include "platform/math.h"

namespace zg {

class AutomationView;
class Engine;
class StateRegistry;

// Longest run a single command may ask for (about 46 hours of game at 60 frames a second), so a
// typing slip cannot hang a script.
inline constexpr int64_t kMaxFramesPerCommand = 10'000'000;

class AutomationDriver {
public:
    // `frame_time` is the fixed length of every frame the driver runs.
    AutomationDriver(Engine& engine, StateRegistry& state, double frame_time);

    // The reply line for one input line, or nullopt for a blank or comment line.
    std::optional<std::string> handle_line(std::string_view line);
    // Runs one command line (not blank, not a comment) and returns its reply.
    Reply execute(std::string_view line);

    CommandTable& commands() { return commands_; }
    Engine& engine() { return engine_; }
    StateRegistry& state() { return state_; }
    double frame_time() const { return frame_time_; }

    // Runs n whole frames of frame_time(), each shown to the view; fewer when the view's window
    // closes on the way. Returns the frames run.
    int64_t run_frames(int64_t n);
    // Whole frames that cover `seconds`: ceil(seconds / frame_time) with a tolerance of a
    // millionth of a frame, so `advance 1` at 1/60 is 60 frames, not 61.
    int64_t frames_for(double seconds) const;

    // The pointer as the driver has queued it (the engine latches it in the next frame).
    bool pointer_down() const { return pointer_down_; }
    Vec2 pointer_canvas_position() const { return pointer_position_; }
    void press(Vec2 canvas_position);
    void move(Vec2 canvas_position);
    void release();

    void request_quit() { quit_ = true; }
    bool quit_requested() const { return quit_; }

    // What the frames are drawn on and screenshots taken from; nullptr headless (the default).
    // Not owned.
    void set_view(AutomationView* view) { view_ = view; }
    AutomationView* view() const { return view_; }

private:
    Engine& engine_;
    StateRegistry& state_;
    double frame_time_;
    CommandTable commands_;
    AutomationView* view_ = nullptr;
    bool pointer_down_ = false;
    Vec2 pointer_position_{0, 0};
    bool quit_ = false;
};

}  // namespace zg
