#pragma once
// The zorblin program: command line, store, the game session and the command loop. main()
// only hands over its arguments and streams, so tests run the same code.
#include <iosfwd>
#include <span>
#include <string_view>

namespace zg {

enum ExitCode : int {
    kExitOk = 0,
    kExitCannotRun = 1,     // the store or the script cannot be used
    kExitUsage = 2,         // bad command line
    kExitExpectations = 3,  // an expectation of the script did not hold (--expect)
};

// `args` are the arguments after the program name.
int run_zorblin(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace zg
