#pragma once
// Strict reading of numbers typed by a person or a script: the whole text must be the number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zg {

// Decimal integer with an optional leading '-' (or '+' when allow_plus); no spaces, no hex.
std::optional<int64_t> parse_integer(std::string_view text, bool allow_plus = false);
std::optional<uint64_t> parse_unsigned(std::string_view text);
// Finite decimal number ("0.5", "-2", "1e-3"); rejects nan, inf and hex floats.
std::optional<double> parse_number(std::string_view text);

}  // namespace zg
