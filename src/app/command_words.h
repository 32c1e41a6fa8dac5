#pragma once
// Splits one automation line into its command name and arguments. An argument is a bare word
// (up to the next space or tab) or a JSON string literal ("a b", "{\"x\":1}"), whose escapes are
// decoded; the `quoted` flag tells the two apart, so `set k 5` and `set k "5"` differ.
#include <string>
#include <string_view>
#include <vector>

namespace zg {

struct CommandWord {
    std::string text;
    bool quoted = false;
};

struct CommandWords {
    std::string name;
    std::vector<CommandWord> args;
    std::string error;  // empty when the line split cleanly
    bool ok() const { return error.empty(); }
};

// True for lines that get no reply: empty, only spaces, or a comment starting with '#'.
bool is_silent_line(std::string_view line);

CommandWords split_command(std::string_view line);

}  // namespace zg
