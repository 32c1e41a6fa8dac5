/*
 * Compares a reply line with an expectation line and describes the first mismatch; nullopt means
 * they agree. check_expectation() sorts the line by its prefix, then either searches the raw reply
 * text or parses both sides as JSON. Parsed values go to differ(), which walks them together and
 * carries the path to the current value for its message.
 */
#include "app/reply_expectation.h"

#include <cmath>

namespace zg {
namespace {

std::string shown(const Reply& v) { return write_reply(v); }

// Objects match loosely: the expected keys must be there, in any order, and extra ones in the
// reply are ignored, so {"ok":true} accepts {"ok":true,"x":3}. The path grows with each level, as
// in ".queued[0]".
std::optional<std::string> differ(const std::string& at, const Reply& e, const Reply& a) {
    const std::string where = at.empty() ? "." : at;
    // Numbers come before the type test because JSON integers and floats are different types here,
    // and 1 should match 1.0.
    if (e.is_number() && a.is_number()) {
        const double x = e.get<double>(), y = a.get<double>();
        // The tolerance scales with the expected value but not below 1e-6: expecting 2000 allows
        // 0.002 either way.
        if (std::fabs(x - y) <= 1e-6 * std::max(1.0, std::fabs(x))) return std::nullopt;
        return "at " + where + ": expected " + shown(e) + ", got " + shown(a);
    }
    if (e.type() != a.type()) return "at " + where + ": expected " + shown(e) + ", got " + shown(a);
    if (e.is_object()) {
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string child = at + "." + it.key();
            auto found = a.find(it.key());
            if (found == a.end()) return "at " + child + ": missing, expected " + shown(it.value());
            if (auto d = differ(child, it.value(), *found)) return d;
        }
        return std::nullopt;
    }
    if (e.is_array()) {
        // Arrays, unlike objects, must have the same length; their elements are then compared in
        // order under the same loose rules.
        if (e.size() != a.size())
            return "at " + where + ": expected " + std::to_string(e.size()) + " elements, got " +
                   std::to_string(a.size());
        for (size_t i = 0; i < e.size(); ++i)
            if (auto d = differ(at + "[" + std::to_string(i) + "]", e[i], a[i])) return d;
        return std::nullopt;
    }
    if (e != a) return "at " + where + ": expected " + shown(e) + ", got " + shown(a);
    return std::nullopt;
}

}  // namespace

// Leading blanks are allowed before the prefix. The body is written only for an expectation line,
// so on None the caller's view is left as it was.
ExpectationKind expectation_kind(std::string_view line, std::string_view* body) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    ExpectationKind k = ExpectationKind::None;
    if (line.starts_with("#>"))
        k = ExpectationKind::Matches;
    else if (line.starts_with("#~"))
        k = ExpectationKind::Contains;
    if (k != ExpectationKind::None && body) {
        line.remove_prefix(2);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        *body = line;
    }
    return k;
}

std::optional<std::string> match_reply(const Reply& expected, const Reply& actual) {
    return differ("", expected, actual);
}

std::optional<std::string> check_expectation(std::string_view line, std::string_view reply_line) {
    std::string_view body;
    switch (expectation_kind(line, &body)) {
        case ExpectationKind::None: return "not an expectation line";
        case ExpectationKind::Contains:
            // Empty text is found in every string, so it would pass against any reply.
            if (body.empty()) return "empty #~ expectation";
            // Compared as plain text, so spacing and key order count here.
            if (reply_line.find(body) != std::string_view::npos) return std::nullopt;
            return "the reply does not contain " + std::string(body);
        case ExpectationKind::Matches: {
            // With exceptions turned off, bad JSON comes back as a discarded value, which becomes
            // a message and not a throw.
            Reply expected = Reply::parse(body, nullptr, false);
            if (expected.is_discarded()) return "the expectation is not valid JSON";
            Reply actual = Reply::parse(reply_line, nullptr, false);
            if (actual.is_discarded()) return "the reply is not valid JSON";
            return match_reply(expected, actual);
        }
    }
    return "unknown expectation";
}

}  // namespace zg
