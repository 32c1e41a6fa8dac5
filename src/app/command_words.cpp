/*
 * Cuts a line into words from left to right: the first becomes the command's name, the rest its
 * arguments. A word that begins with a quote is measured by literal_length and decoded by the JSON
 * parser; other words run to the next space. The first problem stops the split and is returned in
 * error, with the words read so far left in the result.
 */
#include "app/command_words.h"

#include <nlohmann/json.hpp>

namespace zg {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim_left(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    return s;
}

// Length of the string literal at the start of `s` (which starts with a quote), closing quote
// included; 0 when it never closes.
size_t literal_length(std::string_view s) {
    // Starts past the opening quote. A backslash skips the character after it, so an escaped quote
    // does not end the literal: "a\"b" is six characters long and gives 6.
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '\\')
            ++i;
        else if (s[i] == '"')
            return i + 1;
    }
    return 0;
}

}  // namespace

bool is_silent_line(std::string_view line) {
    line = trim_left(line);
    return line.empty() || line.front() == '#';
}

// A '#' gets no special treatment here, so comments have to be sorted out with is_silent_line. A
// blank line gives an empty name and no error.
CommandWords split_command(std::string_view line) {
    CommandWords out;
    std::string_view rest = trim_left(line);
    bool first = true;
    while (!rest.empty()) {
        CommandWord w;
        size_t used = 0;
        if (rest.front() == '"') {
            used = literal_length(rest);
            if (used == 0) {
                out.error = "unterminated string (a text argument is a JSON string such as \"abc\")";
                return out;
            }
            // The false turns exceptions off, so a bad escape comes back as a discarded value and
            // becomes an error message.
            auto parsed = nlohmann::json::parse(rest.substr(0, used), nullptr, false);
            if (parsed.is_discarded() || !parsed.is_string()) {
                out.error = "bad string " + std::string(rest.substr(0, used)) + " (JSON escapes only)";
                return out;
            }
            w.text = parsed.get<std::string>();
            w.quoted = true;
            // Without this test, "a"b would split into two arguments with no space between them.
            if (used < rest.size() && !is_space(rest[used])) {
                out.error = "a string argument must be followed by a space or the end of the line";
                return out;
            }
        } else {
            while (used < rest.size() && !is_space(rest[used])) ++used;
            // A quote inside a bare word is an ordinary character, so ab"c stays one word, taken
            // as written.
            w.text = std::string(rest.substr(0, used));
        }
        rest = trim_left(rest.substr(used));
        if (first) {
            if (w.quoted) {
                out.error = "a command name cannot be a string";
                return out;
            }
            out.name = std::move(w.text);
            first = false;
        } else {
            out.args.push_back(std::move(w));
        }
    }
    return out;
}

}  // namespace zg
