/*
 * Forwards both conversions, arguments unchanged, to the snprintf and strtod versions of the same
 * interface.
 */
#include "platform/float_text.h"

namespace zg {

char* write_shortest(double value, char* first, char* last) { return write_shortest_printf(value, first, last); }

bool read_decimal(std::string_view text, double& value) { return read_decimal_strtod(text, value); }

}  // namespace zg
