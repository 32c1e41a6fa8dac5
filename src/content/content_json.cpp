#include "content/content_json.h"

#include <utility>

namespace {

const char* type_name(const nlohmann::json& v) {
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number with a fraction";
    return v.type_name();
}

}  // namespace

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
    error_ = file_ + ": " + (path.empty() ? std::string("(top level)") : std::string(path)) + ": " +
             std::string(problem);
}

std::optional<nlohmann::json> ContentReader::parse(std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's message names the byte where the text stops being JSON.
        fail("", std::string("not valid JSON (") + e.what() + ")");
        return std::nullopt;
    }
}

bool ContentReader::expect_object(const json& value, std::string_view path) {
    if (!ok()) return false;
    if (value.is_object()) return true;
    fail(path, std::string("must be an object, not ") + type_name(value));
    return false;
}

const nlohmann::json* ContentReader::field(const json& parent, std::string_view path, const char* name) {
    if (!ok()) return nullptr;
    auto it = parent.find(name);
    if (it == parent.end()) {
        fail(child(path, name), "missing");
        return nullptr;
    }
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
    if (v->size() < min_size || v->size() > max_size) {
        const std::string wanted = min_size == max_size ? "exactly " + std::to_string(min_size)
                                                        : std::to_string(min_size) + " to " + std::to_string(max_size);
        fail(where, "holds " + std::to_string(v->size()) + " entries; it must hold " + wanted);
        return nullptr;
    }
    return v;
}

std::optional<int32_t> ContentReader::integer(const json& parent, std::string_view path, const char* name, int64_t min,
                                              int64_t max) {
    const json* v = field(parent, path, name);
    if (!v) return std::nullopt;
    const std::string where = child(path, name);
    if (!v->is_number_integer()) {
        fail(where, std::string("must be an integer, not ") + type_name(*v));
        return std::nullopt;
    }
    // Unsigned values above the signed range count as too large.
    const bool huge = v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
    const int64_t n = huge ? INT64_MAX : v->get<int64_t>();
    if (n < min || n > max) {
        fail(where,
             std::to_string(n) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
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
