#pragma once
// Doubles to and from decimal text, exactly: the shortest text that reads back as the same
// double, and the strict reading of a whole text. Natively these are the C++ library's
// std::to_chars / std::from_chars; the browser build's library has no floating-point ones, so
// there they are the printf-based versions below, which give the same texts and the same values.
#include <string_view>

namespace zg {

// Writes the shortest text of `value` that reads back as exactly `value` ("1", "2.5", "1e+20",
// "1.5e-07"), fixed or scientific, whichever is shorter (fixed on a tie). Returns the end of the
// text, or nullptr when it does not fit in [first, last).
char* write_shortest(double value, char* first, char* last);
// Reads the whole of `text` as a decimal number ("-2", "0.5", "1e-3", ".5", "inf", "nan"): no
// leading '+', no spaces, no hex. False (value untouched) when anything is left over or the
// number is out of a double's range.
bool read_decimal(std::string_view text, double& value);

// The same through snprintf and strtod, for C++ libraries without the floating-point to_chars.
char* write_shortest_printf(double value, char* first, char* last);
bool read_decimal_strtod(std::string_view text, double& value);

}  // namespace zg
