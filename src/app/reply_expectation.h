#pragma once
// Expectations on replies, written in a script under the command they check:
//   #> {"ok":true,"value":3}     the reply holds these keys with these values (objects are
//                                compared key by key, recursively; other keys may be there too;
//                                arrays must match element by element; numbers within 1e-6)
//   #~ "name":"btn_start"        the reply's JSON text contains this text
#include <optional>
#include <string>
#include <string_view>

#include "app/reply.h"

namespace zg {

enum class ExpectationKind { None, Matches, Contains };

// The kind of an expectation line (leading spaces allowed), with its text after the marker.
ExpectationKind expectation_kind(std::string_view line, std::string_view* body = nullptr);

// nullopt when `actual` holds everything in `expected`; otherwise where and how they differ
// ("at .state.engine.frame: expected 11, got 12").
std::optional<std::string> match_reply(const Reply& expected, const Reply& actual);

// Checks one expectation line against a reply line; nullopt when it holds.
std::optional<std::string> check_expectation(std::string_view line, std::string_view reply_line);

}  // namespace zg
