/*
 * Checks a parsed document field by field and keeps the first problem. read_content_text parses
 * the text, then hands the document to the caller's callback, whose typed reads go through
 * field(), which records the path being read and looks the key up. Once error_ is set, those reads
 * return nothing without looking, so a callback may run on after a failure but must test each
 * result before using it. The path recorded last also places an exception thrown in mid-read.
 */
#include "content/content_json.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "content/content_json_parse.h"

namespace {

// The integer test is also true for unsigned values, so only floats reach the second one: 3 is "an
// integer", while 3.0 is "a number with a fraction".
const char* type_name(const nlohmann::json& v) {
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number with a fraction";
    return v.type_name();
}

// A key or text may hold control characters ("\n" in a key); the message stays one line.
std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        // A plain char may be signed: UTF-8 bytes from 0x80 up would then be negative, fail the
        // 0x20 test and be escaped.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7F) {
            out += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
        out += escaped;
    }
    return out;
}

std::string range(int64_t min, int64_t max) { return "(" + std::to_string(min) + " to " + std::to_string(max) + ")"; }

}  // namespace

// An empty path is the top level and gets no dot: "" and "levels" give "levels", while "levels[3]"
// and "gem" give "levels[3].gem".
std::string ContentReader::child(std::string_view path, std::string_view name) {
    std::string out(path);
    if (!out.empty()) out += '.';
    out += name;
    return out;
}

std::string ContentReader::element(std::string_view path, size_t index) {
    return std::string(path) + '[' + std::to_string(index) + ']';
}

void ContentReader::fail(std::string_view path, std::string_view problem) {
    if (!error_.empty()) return;
    // The whole message is escaped, not just the key, since the file label or a quoted value may
    // hold control characters too.
    error_ = printable(file_ + ": " + (path.empty() ? std::string("(top level)") : std::string(path)) + ": " +
                       std::string(problem));
}

bool ContentReader::expect_object(const json& value, std::string_view path) {
    if (!ok()) return false;
    reading_ = path;
    if (value.is_object()) return true;
    fail(path, std::string("must be an object, not ") + type_name(value));
    return false;
}

bool ContentReader::only_fields(const json& obj, std::string_view path, std::initializer_list<std::string_view> known) {
    if (!ok()) return false;
    // The library's default object is sorted by key, so of two unknown fields the one first in
    // that order is reported, not the one first in the file.
    for (const auto& [key, value] : obj.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        fail(child(path, key), "unknown field");
        return false;
    }
    return true;
}

const nlohmann::json* ContentReader::field(const json& parent, std::string_view path, const char* name) {
    if (!ok()) return nullptr;
    reading_ = child(path, name);
    // On a parent that is not an object, find gives end(), so the field is reported as missing;
    // expect_object on the parent names the real problem.
    auto it = parent.find(name);
    if (it == parent.end()) {
        fail(child(path, name), "missing");
        return nullptr;
    }
    // Points into the parent's own storage, so it is valid only while the document lives
    // unchanged.
    return &*it;
}

const nlohmann::json* ContentReader::object(const json& parent, std::string_view path, const char* name) {
    const json* v = field(parent, path, name);
    if (v && !v->is_object()) {
        fail(child(path, name), std::string("must be an object, not ") + type_name(*v));
        return nullptr;
    }
    return v;
}

const nlohmann::json* ContentReader::array(const json& parent, std::string_view path, const char* name, size_t min_size,
                                           size_t max_size) {
    const json* v = field(parent, path, name);
    if (!v) return nullptr;
    const std::string where = child(path, name);
    if (!v->is_array()) {
        fail(where, std::string("must be a list, not ") + type_name(*v));
        return nullptr;
    }
    // Both bounds are inclusive. With 3 and 3, a list of two "holds 2 entries; it must hold
    // exactly 3".
    if (v->size() < min_size || v->size() > max_size) {
        const std::string wanted = min_size == max_size ? "exactly " + std::to_string(min_size)
                                                        : std::to_string(min_size) + " to " + std::to_string(max_size);
        fail(where, "holds " + std::to_string(v->size()) + " entries; it must hold " + wanted);
        return nullptr;
    }
    return v;
}

// Both limits are inclusive and must themselves fit int32_t, because the range check is all that
// guards the narrowing at the end.
std::optional<int32_t> ContentReader::integer(const json& parent, std::string_view path, const char* name, int64_t min,
                                              int64_t max) {
    const json* v = field(parent, path, name);
    if (!v) return std::nullopt;
    const std::string where = child(path, name);
    if (v->is_number_float()) {
        // 1e30 is a whole number written with an exponent: what is wrong with it is its size.
        const double d = v->get<double>();
        // With a range of 0 to 100, 1e30 is reported as out of range, but 50.0 lies inside and is
        // refused for its type.
        const bool outside = d < static_cast<double>(min) || d > static_cast<double>(max);
        fail(where, outside ? v->dump() + " is out of range " + range(min, max)
                            : std::string("must be an integer, not ") + type_name(*v));
        return std::nullopt;
    }
    if (!v->is_number_integer()) {
        fail(where, std::string("must be an integer, not ") + type_name(*v));
        return std::nullopt;
    }
    // Every integer that is not negative is held unsigned, up to 2^64 - 1; it is shown as written.
    if (v->is_number_unsigned()) {
        const uint64_t u = v->get<uint64_t>();
        // INT64_MAX is tested first because a larger value would turn negative in the cast: 2^64 -
        // 1 would become -1 and pass a minimum of -1.
        const bool inside = u <= static_cast<uint64_t>(INT64_MAX) && static_cast<int64_t>(u) >= min &&
                            static_cast<int64_t>(u) <= max;
        if (!inside) {
            fail(where, std::to_string(u) + " is out of range " + range(min, max));
            return std::nullopt;
        }
        return static_cast<int32_t>(u);
    }
    const int64_t n = v->get<int64_t>();
    if (n < min || n > max) {
        fail(where, std::to_string(n) + " is out of range " + range(min, max));
        return std::nullopt;
    }
    return static_cast<int32_t>(n);
}

std::optional<std::string> ContentReader::text(const json& parent, std::string_view path, const char* name) {
    const json* v = field(parent, path, name);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        fail(child(path, name), std::string("must be a text, not ") + type_name(*v));
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::optional<bool> ContentReader::boolean(const json& parent, std::string_view path, const char* name) {
    const json* v = field(parent, path, name);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        fail(child(path, name), std::string("must be true or false, not ") + type_name(*v));
        return std::nullopt;
    }
    return v->get<bool>();
}

std::string read_content_text(std::string_view text, const std::string& file_label, const ContentRead& read) {
    ContentReader r(file_label);
    try {
        nlohmann::json doc;
        // A parse failure brings its own place, a field path or a line and column, and returns
        // before the callback can see a document.
        if (auto failure = parse_content_json(text, doc)) {
            r.fail(failure->where, failure->problem);
            return r.error();
        }
        read(r, doc);
    } catch (const std::exception& e) {
        // If a problem is already recorded, fail leaves it in place, so a later throw cannot hide
        // the first cause. Before any lookup reading() is empty and shows as "(top level)".
        r.fail(r.reading(), "could not be read (" + exception_text(e) + ")");
    } catch (...) {
        r.fail(r.reading(), "could not be read");
    }
    return r.error();
}
