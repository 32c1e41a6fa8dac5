/*
 * Turns a double into short decimal text that reads back as the same value, and reads decimal text
 * strictly. Writing gathers the digits and exponent once, lays them out in fixed and scientific
 * form and picks the shorter. Reading checks the spelling first and only then lets strtod convert.
 * Both report failure through the return value: a null pointer when the text doesn't fit, false
 * when it isn't a number in range.
 */
#include "platform/float_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zg {
namespace {

char* put(const char* text, size_t size, char* first, char* last) {
    if (size > static_cast<size_t>(last - first)) return nullptr;
    std::memcpy(first, text, size);
    return first + size;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool same_letters(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    // Setting bit 0x20 turns 'I' (0x49) into 'i' (0x69), so the second argument must already be in
    // lower case.
    for (size_t i = 0; i < text.size(); ++i)
        if ((text[i] | 0x20) != lower[i]) return false;
    return true;
}

// What strtod would read as infinity or nan, spelt as from_chars accepts it.
bool is_special(std::string_view t) {
    if (same_letters(t, "inf") || same_letters(t, "infinity") || same_letters(t, "nan")) return true;
    if (t.size() < 5 || !same_letters(t.substr(0, 4), "nan(") || t.back() != ')') return false;
    for (char c : t.substr(4, t.size() - 5))
        if (!is_digit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '_') return false;
    return true;
}

// Digits with at most one point (at least one digit), then an optional exponent.
bool is_decimal(std::string_view t) {
    size_t i = 0, digits = 0;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && is_digit(t[i]); ++i) ++digits;
    // Both 5. and .5 pass, but a lone point doesn't. A leading plus or space also ends here,
    // although strtod would take it.
    if (digits == 0) return false;
    if (i == t.size()) return true;
    if ((t[i] | 0x20) != 'e') return false;
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == t.size()) return false;
    for (; i < t.size(); ++i)
        if (!is_digit(t[i])) return false;
    return true;
}

}  // namespace

char* write_shortest_printf(double value, char* first, char* last) {
    if (std::isnan(value)) return std::signbit(value) ? put("-nan", 4, first, last) : put("nan", 3, first, last);
    if (std::isinf(value)) return value < 0 ? put("-inf", 4, first, last) : put("inf", 3, first, last);
    if (value == 0) return std::signbit(value) ? put("-0", 2, first, last) : put("0", 1, first, last);

    // The fewest significant digits that read back as the value: "d.ddde+XX".
    char sci[40];
    // Precision counts the digits after the point, so this tries 1 to 17 significant digits, and
    // 17 are enough for any double.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    const bool negative = sci[0] == '-';
    std::string digits;
    const char* p = sci + (negative ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    std::string scientific = negative ? "-" : "";
    scientific += digits[0];
    if (count > 1) scientific.append(".").append(digits, 1);
    char exp_text[16];
    std::snprintf(exp_text, sizeof exp_text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp_text;

    std::string fixed = negative ? "-" : "";
    if (exponent < 0) {
        // For 0.0015 the digits are 15 and the exponent is -3, which puts two zeros after the
        // point.
        fixed.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
    } else if (count <= exponent + 1) {
        // A whole number is written out exactly, every digit, as printf's %.0f does.
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed += whole;
    } else {
        // Digits 12345 with exponent 2 split after the third: 123.45.
        const size_t point = static_cast<size_t>(exponent + 1);
        fixed.append(digits, 0, point).append(".").append(digits, point);
    }
    // A tie goes to fixed: 10000 beats 1e+04 at five characters each, but 100000 loses to 1e+05.
    const std::string& shortest = fixed.size() <= scientific.size() ? fixed : scientific;
    return put(shortest.data(), shortest.size(), first, last);
}

bool read_decimal_strtod(std::string_view text, double& value) {
    std::string_view body = text;
    if (!body.empty() && body[0] == '-') body.remove_prefix(1);
    const bool special = is_special(body);
    if (!special && !is_decimal(body)) return false;
    // strtod needs a terminating zero, which a string_view doesn't promise.
    const std::string copy(text);
    // strtod sets errno on a range error but doesn't clear it on success.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Out of range: beyond the largest double, or so small it became zero (a subnormal is a value).
    if (errno == ERANGE && !special && (v == 0 || std::isinf(v))) return false;
    // Written only on success, so a failed read leaves the caller's value alone.
    value = v;
    return true;
}

}  // namespace zg
