/*
 * Converts doubles with the standard <charconv> functions and hands on a result only once the
 * error code is clear.
 */
#include "platform/float_text.h"

#include <charconv>

namespace zg {

char* write_shortest(double value, char* first, char* last) {
    const auto [end, ec] = std::to_chars(first, last, value);
    return ec == std::errc() ? end : nullptr;
}

bool read_decimal(std::string_view text, double& value) {
    double v = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, v, std::chars_format::general);
    // Parsing stops quietly at the first unusable character, so "2.5x" is refused only by the end
    // check.
    if (ec != std::errc() || end != last) return false;
    value = v;
    return true;
}

}  // namespace zg
