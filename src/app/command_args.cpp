/*
 * Turns the words of one command into checked values, or into one error message for the whole
 * command. The typed reads go through present(), which refuses once an error is recorded, so the
 * message kept is the first problem met and later reads yield nothing. A read that fails its own
 * check passes fail() a message naming the argument and, in most cases, the word as shown() prints
 * it.
 */
#include "app/command_args.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/number_text.h"
#include "platform/float_text.h"

namespace zg {

// Whole values below 1e15 print as plain integers, so 540.0 gives "540"; that bound also keeps the
// cast within int64_t. The rest goes to write_shortest, and "?" stands in when it returns null.
std::string number_text(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
    char buf[32];
    char* end = write_shortest(v, buf, buf + sizeof buf);
    return end ? std::string(buf, end) : std::string("?");
}

void CommandArgs::fail(std::string message) {
    // An empty error_ is what ok() takes for success, so a message must never be empty.
    if (error_.empty()) error_ = std::move(message);
}

bool CommandArgs::count(size_t min, size_t max) {
    if (!ok()) return false;
    if (words_.size() >= min && words_.size() <= max) return true;
    std::string expected = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    fail("expects " + expected + (max == 1 && min == max ? " argument" : " arguments") + ", got " +
         std::to_string(words_.size()) + " (usage: " + std::string(usage_) + ")");
    return false;
}

bool CommandArgs::present(size_t i, std::string_view what) {
    if (!ok()) return false;
    if (i < words_.size()) return true;
    fail("missing " + std::string(what) + " (usage: " + std::string(usage_) + ")");
    return false;
}

// The index must already be checked, since words_ is read without a test. The replace handler
// keeps dump() from throwing on text that is not valid UTF-8.
std::string CommandArgs::shown(size_t i) const {
    const CommandWord& w = words_[i];
    return w.quoted ? nlohmann::json(w.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                    : "'" + w.text + "'";
}

std::optional<std::string_view> CommandArgs::bare(size_t i, std::string_view what) {
    if (!present(i, what)) return std::nullopt;
    if (words_[i].quoted) {
        fail(std::string(what) + " must be a plain word, not a string, got " + shown(i));
        return std::nullopt;
    }
    return words_[i].text;
}

std::optional<std::string_view> CommandArgs::text(size_t i, std::string_view what) {
    if (!present(i, what)) return std::nullopt;
    if (words_[i].text.empty()) {
        fail(std::string(what) + " must not be empty");
        return std::nullopt;
    }
    return words_[i].text;
}

std::optional<int64_t> CommandArgs::integer(size_t i, std::string_view what, int64_t min, int64_t max) {
    if (!present(i, what)) return std::nullopt;
    // A quoted word counts as no number at all: "5" in quotes is refused although its text would
    // parse.
    auto v = words_[i].quoted ? std::nullopt : parse_integer(words_[i].text);
    if (!v || *v < min || *v > max) {
        fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
             ", got " + shown(i));
        return std::nullopt;
    }
    return v;
}

std::optional<double> CommandArgs::number(size_t i, std::string_view what, double min, double max) {
    if (!present(i, what)) return std::nullopt;
    auto v = words_[i].quoted ? std::nullopt : parse_number(words_[i].text);
    if (!v || *v < min || *v > max) {
        fail(std::string(what) + " must be a number from " + number_text(min) + " to " + number_text(max) + ", got " +
             shown(i));
        return std::nullopt;
    }
    return v;
}

// The list for the message grows while the options are tried. With options on and off, the word
// off returns 1, and the word x fails with "on|off" in the message.
std::optional<size_t> CommandArgs::choice(size_t i, std::string_view what,
                                          std::initializer_list<std::string_view> options) {
    if (!present(i, what)) return std::nullopt;
    size_t k = 0;
    std::string list;
    for (std::string_view o : options) {
        if (!words_[i].quoted && words_[i].text == o) return k;
        list += (k ? "|" : "") + std::string(o);
        ++k;
    }
    fail(std::string(what) + " must be one of " + list + ", got " + shown(i));
    return std::nullopt;
}

}  // namespace zg
