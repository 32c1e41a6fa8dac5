#pragma once
// Replies of the automation protocol: one JSON object per command, keys in the order written,
// "ok" first.
#include <string>

#include <nlohmann/json.hpp>

namespace zg {

using Reply = nlohmann::ordered_json;

Reply ok_reply();
Reply error_reply(std::string_view message);
// The reply as one line of JSON (no newline). Bytes that are not UTF-8 (a text written to the
// store by something else) come out as U+FFFD rather than breaking the line.
std::string write_reply(const Reply& reply);

}  // namespace zg
