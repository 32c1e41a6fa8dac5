/*
 * Runs a script or a live stream of commands through the driver, one line at a time, while
 * counting commands and expectations. With checking on, a line is first tested for being an
 * expectation and such lines never reach the driver; they are compared with the last reply kept
 * here. The driver's quit_requested() ends the run, at once without checking, but with checking
 * the remaining lines are still read.
 */
#include "app/command_loop.h"

#include <istream>
#include <ostream>

#include "app/automation_driver.h"
#include "app/command_words.h"
#include "app/reply_expectation.h"

namespace zg {

CommandLoopResult run_command_loop(AutomationDriver& driver, std::istream& in, std::ostream& out, std::ostream& diag,
                                   const CommandLoopOptions& options) {
    CommandLoopResult result;
    std::string line, last_command, last_reply;
    int line_number = 0, last_line = 0;
    bool past_quit = false;  // a command line came after `quit`: nothing below it was run
    while (std::getline(in, line)) {
        ++line_number;
        // getline leaves the '\r' of a CRLF line ending in place; it is dropped here so that
        // neither the driver nor an expectation sees it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (options.check_expectations && expectation_kind(line) != ExpectationKind::None) {
            ++result.expectations;
            std::optional<std::string> problem;
            if (past_quit)
                problem = "never checked: it comes after `quit`";
            else if (last_command.empty())
                problem = "an expectation with no command above it";
            else
                problem = check_expectation(line, last_reply);
            if (problem) {
                ++result.failures;
                diag << options.source << ":" << line_number << ": expectation failed\n"
                     << "  command  (line " << last_line << "): " << last_command << "\n"
                     << "  expected: " << line << "\n"
                     << "  reply:    " << last_reply << "\n"
                     << "  " << *problem << "\n";
            }
            continue;
        }
        if (driver.quit_requested()) {
            // Read on only to check what the script expected of the `quit` reply.
            if (!options.check_expectations) break;
            // Blank lines and comments do not count as commands, so expectations below them still
            // apply to the reply of `quit`.
            if (!is_silent_line(line)) past_quit = true;
            continue;
        }
        std::optional<std::string> reply = driver.handle_line(line);
        // A line without a reply leaves last_command and last_reply alone, so it may stand between
        // a command and its expectations.
        if (!reply) continue;
        ++result.commands;
        out << *reply << '\n' << std::flush;
        last_command = line;
        // The reply is moved from only after it has been written out.
        last_reply = std::move(*reply);
        last_line = line_number;
        if (driver.quit_requested() && !options.check_expectations) break;
    }
    result.quit = driver.quit_requested();
    if (options.check_expectations)
        diag << options.source << ": " << result.commands << " commands, " << result.expectations << " expectations, "
             << result.failures << " failed\n";
    return result;
}

}  // namespace zg
