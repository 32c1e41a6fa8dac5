/*
 * Parses whole strings into numbers, giving nullopt for empty text, trailing characters or a value
 * out of range.
 */
#include "app/number_text.h"

#include <charconv>
#include <cmath>

#include "platform/float_text.h"

namespace zg {

std::optional<int64_t> parse_integer(std::string_view s, bool allow_plus) {
    // "+5" loses its sign here because from_chars takes no plus; "+-5" keeps it and is rejected.
    if (allow_plus && s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so "12a" leaves end short of the
    // text's end.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<uint64_t> parse_unsigned(std::string_view s) {
    uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> parse_number(std::string_view s) {
    // read_decimal also reads "inf" and "nan" (and no hex); the finite test covers the rest.
    double v = 0;
    if (s.empty() || !read_decimal(s, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace zg
