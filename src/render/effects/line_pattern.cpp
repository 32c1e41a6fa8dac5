/*
 * Finds the pattern for a texture name by a linear scan of a small table, and falls back to Solid
 * when nothing matches.
 */
#include "render/effects/line_pattern.h"

#include <cctype>

namespace zg {
namespace {

struct Entry {
    std::string_view name;
    LinePattern pattern;
};
// Names here must be lower case, because the comparison folds only the caller's text.
constexpr Entry kPatterns[] = {
    {"", LinePattern::Solid},         {"solid", LinePattern::Solid},     {"line", LinePattern::Solid},
    {"dash", LinePattern::Dash},      {"dashed", LinePattern::Dash},     {"dashes", LinePattern::Dash},
    {"beam", LinePattern::Beam},      {"laser", LinePattern::Beam},      {"stripe", LinePattern::Beam},
    {"stripes", LinePattern::Beam},   {"dot", LinePattern::Dots},        {"dots", LinePattern::Dots},
    {"dotted", LinePattern::Dots},    {"arrow", LinePattern::Arrows},    {"arrows", LinePattern::Arrows},
    {"chevron", LinePattern::Arrows}, {"chevrons", LinePattern::Arrows},
};

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast matters because std::tolower is undefined for negative char values, which non-ASCII
    // bytes can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

// Writes out on both paths, so a caller may use it even when the result is false.
bool line_pattern_for(std::string_view texture, LinePattern& out) {
    for (const Entry& e : kPatterns)
        if (same_ignoring_case(texture, e.name)) {
            out = e.pattern;
            return true;
        }
    out = LinePattern::Solid;
    return false;
}

}  // namespace zg
