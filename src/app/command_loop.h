#pragma once
// Feeds lines from a stream to the automation driver and writes one reply line per command,
// flushed at once so a process at the other end of a pipe can answer. Stops at the end of the
// input or after `quit`. With expectation checking on, `#>` / `#~` lines (reply_expectation.h)
// are checked against the reply of the command above them and mismatches reported.
#include <iosfwd>
#include <string>

namespace zg {

class AutomationDriver;

struct CommandLoopOptions {
    std::string source = "stdin";  // shown in mismatch reports
    bool check_expectations = false;
};

struct CommandLoopResult {
    int commands = 0;
    int expectations = 0;
    int failures = 0;
    bool quit = false;  // ended by `quit` rather than the end of the input
};

CommandLoopResult run_command_loop(AutomationDriver& driver, std::istream& in, std::ostream& out,
                                   std::ostream& diagnostics, const CommandLoopOptions& options);

}  // namespace zg
