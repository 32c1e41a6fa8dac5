/*
 * Turns one line of text into one JSON reply: the line is split, its name is looked up in the
 * command table, the command's parser checks the arguments, and the action it returns does the
 * work. Parsers receive the driver itself, so actions come back to it to run frames and move the
 * pointer. Pointer calls just queue input, so a caller has to run a frame after them for the
 * engine to take it in.
 */
#include "app/automation_driver.h"

#include <cmath>
#include <exception>

#include "app/automation_view.h"
#include "app/command_words.h"
#include "app/standard_commands.h"
#include "app/ui_access.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace zg {

AutomationDriver::AutomationDriver(Engine& engine, StateRegistry& state, double frame_time)
    : engine_(engine), state_(state), frame_time_(frame_time) {
    add_standard_commands(commands_);
}

std::optional<std::string> AutomationDriver::handle_line(std::string_view line) {
    if (is_silent_line(line)) return std::nullopt;
    return write_reply(execute(line));
}

Reply AutomationDriver::execute(std::string_view line) {
    CommandWords words = split_command(line);
    if (!words.ok()) return error_reply(words.error);
    const CommandEntry* command = commands_.find(words.name);
    if (!command) return error_reply("unknown command '" + words.name + "' (try 'help')");
    // Copies, so that a command may add or remove commands while it runs.
    const std::string name = command->name;
    const std::string usage = command->usage;
    CommandParser parse = command->parse;
    CommandArgs args(words.args, usage);
    try {
        CommandAction action = parse(*this, args);
        // A parser that refuses its arguments also returns an empty action, so this test has to
        // come before the next one. In the other order a mistyped argument would be reported as an
        // internal error.
        if (!args.ok()) return error_reply(name + ": " + args.error());
        if (!action) return error_reply(name + ": internal error: the command gave no action");
        return action();
    } catch (const std::exception& e) {
        // Only JSON building or allocation can throw here; the game's frame code never does.
        log_error("automation: " + name + " failed: " + e.what());
        return error_reply(name + ": internal error: " + e.what());
    }
}

int64_t AutomationDriver::run_frames(int64_t n) {
    int64_t ran = 0;
    while (ran < n && !quit_) {
        engine_.step(frame_time_);
        // The frame is counted before the view is asked, so the one in which the window closed is
        // part of the result. Once quit_ is set, later calls run nothing and return 0.
        ++ran;
        // The window was closed: the player has left, and the program ends after this command.
        if (view_ && !view_->frame_ran()) quit_ = true;
    }
    return ran;
}

int64_t AutomationDriver::frames_for(double seconds) const {
    // At 1/60 a frame, 0.02 seconds is 1.2 frames and gives 2. A quotient of 60.0000001 from
    // rounding drops just below 60 and gives 60, and 0 seconds gives 0.
    return static_cast<int64_t>(std::ceil(seconds / frame_time_ - 1e-6));
}

// The engine is given screen coordinates, while the driver remembers the canvas point it was
// called with.
void AutomationDriver::press(Vec2 p) {
    engine_.input().queue_press(canvas_to_screen(engine_, p));
    pointer_down_ = true;
    pointer_position_ = p;
}

void AutomationDriver::move(Vec2 p) {
    engine_.input().queue_move(canvas_to_screen(engine_, p));
    pointer_position_ = p;
}

// The last position is kept, so the pointer's place can still be read after the finger is lifted.
void AutomationDriver::release() {
    engine_.input().queue_release();
    pointer_down_ = false;
}

}  // namespace zg
