#pragma once
// Reads and checks the arguments of one command. The first problem found is kept as the
// command's error; later reads then return nothing, so a parser can read everything and test
// ok() once.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_words.h"

namespace zg {

class CommandArgs {
public:
    CommandArgs(const std::vector<CommandWord>& words, std::string_view usage) : words_(words), usage_(usage) {}

    size_t size() const { return words_.size(); }
    const CommandWord& word(size_t i) const { return words_[i]; }

    // Exactly n arguments, or between min and max.
    bool count(size_t n) { return count(n, n); }
    bool count(size_t min, size_t max);

    // A bare word (not a quoted string).
    std::optional<std::string_view> bare(size_t i, std::string_view what);
    // A bare word or a quoted string: names and keys may be written either way.
    std::optional<std::string_view> text(size_t i, std::string_view what);
    std::optional<int64_t> integer(size_t i, std::string_view what, int64_t min, int64_t max);
    std::optional<double> number(size_t i, std::string_view what, double min, double max);
    // Index of the option the argument equals.
    std::optional<size_t> choice(size_t i, std::string_view what, std::initializer_list<std::string_view> options);

    // Records an error found while checking the game's state (unknown control, pointer not down...).
    void fail(std::string message);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::string_view usage() const { return usage_; }

private:
    bool present(size_t i, std::string_view what);
    std::string shown(size_t i) const;

    const std::vector<CommandWord>& words_;
    std::string_view usage_;
    std::string error_;
};

// How a number is shown in an error message: the shortest text that reads back the same.
std::string number_text(double v);

}  // namespace zg
