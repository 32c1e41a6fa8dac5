#pragma once
// The automation commands, one entry each: its name, its usage line, and a parser that reads
// and checks the arguments against the game's state and returns the action to run. Nothing may
// change before the action runs, so a command with a bad argument or in the wrong state changes
// nothing. A later feature adds a command with one add() call.
//
//   table.add({"frames", "frames N", "runs N whole frames",
//              [](AutomationDriver& d, CommandArgs& a) -> CommandAction {
//                  auto n = a.integer(0, "N", 0, kMaxFrames);
//                  if (!a.count(1) || !n) return {};
//                  return [&d, n = *n] { d.run_frames(n); return ok_reply(); };
//              }});
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_args.h"
#include "app/reply.h"

namespace zg {

class AutomationDriver;

// Runs a checked command and returns its reply (which may still be an error, for a service
// that fails while running).
using CommandAction = std::function<Reply()>;
// Returns an empty action after recording the reason in the CommandArgs.
using CommandParser = std::function<CommandAction(AutomationDriver&, CommandArgs&)>;

struct CommandEntry {
    std::string name;
    std::string usage;    // "advance SECONDS"
    std::string summary;  // one line for `help`
    CommandParser parse;
};

class CommandTable {
public:
    // Adds a command, or replaces the one of the same name.
    void add(CommandEntry command);
    bool remove(std::string_view name);
    const CommandEntry* find(std::string_view name) const;
    const std::vector<CommandEntry>& entries() const { return entries_; }

private:
    std::vector<CommandEntry> entries_;
};

}  // namespace zg
