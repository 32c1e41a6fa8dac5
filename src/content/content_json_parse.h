#pragma once
// Parsing a data file's text into one JSON document, stricter than the library alone: the text
// must be UTF-8, no object may give a key twice (the library would keep the last one without a
// word), and a number too large for a double is named by its field instead of thrown.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct ContentParseFailure {
    std::string where;  // a field's path ("levels[3].gem"), "line L, column C", or empty for the top level
    std::string problem;
};

// Fills `out` and returns nothing, or says where and why the text is refused. Never throws but
// for memory.
std::optional<ContentParseFailure> parse_content_json(std::string_view text, nlohmann::json& out);

// What an exception says, without the JSON library's "[json.exception...] parse error at ...:"
// prefix.
std::string exception_text(const std::exception& e);

// "line L, column C" of the byte at `offset` (both counted from 1, the column in bytes).
std::string text_position(std::string_view text, size_t offset);
