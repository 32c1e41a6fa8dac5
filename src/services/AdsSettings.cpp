/*
 * Reads the ad settings from JSON text or a file and returns them only when every field it checks
 * is valid. load_file() passes the file's text to parse(), with the path as the origin that starts
 * each error message. development_build is not read from the JSON and keeps its build default.
 */
#include "services/AdsSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

// Writes `out` only on success, so a missing optional field keeps the default already in it. An
// optional field that is present but empty still fails.
bool read_text(const nlohmann::json& j, const char* field, bool required, std::string& out, std::string& why) {
    auto it = j.find(field);
    if (it == j.end()) {
        if (required) why = std::string(field) + ": missing";
        return !required;
    }
    // The type test must come first, because get_ref throws when the value is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        why = std::string(field) + ": must be a non-empty text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<AdsSettings> AdsSettings::parse(std::string_view json_text, std::string_view origin, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = std::string(origin) + ": " + why;
        return std::nullopt;
    };
    // With exceptions turned off, bad input gives a discarded value, which the next line tests.
    nlohmann::json j = nlohmann::json::parse(json_text, nullptr, false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("must be a JSON object");

    AdsSettings s;
    std::string why;
    // The chain stops at the first bad field, so `why` names that one, as in "app_key: missing".
    if (!read_text(j, "app_key", true, s.app_key, why) ||
        !read_text(j, "rewarded_ad_unit", true, s.rewarded_ad_unit, why) ||
        !read_text(j, "app_open_ad_unit", true, s.app_open_ad_unit, why) ||
        !read_text(j, "reward_type", false, s.reward_type, why))
        return fail(why);
    if (auto it = j.find("reward_amount"); it != j.end()) {
        // An amount of 0 is accepted, while -1 or "1" in quotes is refused.
        if (!it->is_number() || it->get<double>() < 0) return fail("reward_amount: must be a number, 0 or more");
        s.reward_amount = it->get<double>();
    }
    return s;
}

std::optional<AdsSettings> AdsSettings::load_file(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}
