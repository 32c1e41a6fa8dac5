/*
 * Turns the ad settings JSON into an AdsSettings, all or nothing. load_ads_data reads the file and
 * passes its text to parse_ads_data, which fills a local copy and moves it to the caller only when
 * no error came back.
 */
#include "content/ads_data_loader.h"

#include "content/content_file.h"
#include "content/content_json.h"

namespace {

using json = nlohmann::json;

// An identifier or label: a text that is not empty.
void read_name(ContentReader& r, const json& doc, const char* name, bool required, std::string& out) {
    // Once a field has failed, later calls do nothing, so the first problem is not followed by
    // others.
    if (!r.ok()) return;
    const auto it = doc.find(name);
    if (it == doc.end()) {
        if (required) r.fail(name, "missing");
        return;
    }
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        r.fail(name, "must be a non-empty text");
        return;
    }
    out = it->get<std::string>();
}

}  // namespace

std::string parse_ads_data(std::string_view json_text, const std::string& file, AdsSettings& out) {
    // Starts from the type's defaults: an absent optional field takes its default, not the value
    // `out` held before.
    AdsSettings settings;
    std::string error = read_content_text(json_text, file, [&](ContentReader& r, const json& doc) {
        if (!r.expect_object(doc, "") ||
            !r.only_fields(doc, "",
                           {"app_key", "rewarded_ad_unit", "app_open_ad_unit", "reward_type", "reward_amount"}))
            return;
        read_name(r, doc, "app_key", /*required=*/true, settings.app_key);
        read_name(r, doc, "rewarded_ad_unit", /*required=*/true, settings.rewarded_ad_unit);
        read_name(r, doc, "app_open_ad_unit", /*required=*/true, settings.app_open_ad_unit);
        read_name(r, doc, "reward_type", /*required=*/false, settings.reward_type);
        if (const auto it = doc.find("reward_amount"); r.ok() && it != doc.end()) {
            // Zero and fractions pass; a negative number or a number written as text fails.
            if (!it->is_number() || it->get<double>() < 0) {
                r.fail("reward_amount", "must be a number, 0 or more");
                return;
            }
            settings.reward_amount = it->get<double>();
        }
    });
    if (error.empty()) out = std::move(settings);
    return error;
}

std::string load_ads_data(const std::filesystem::path& path, AdsSettings& out) {
    std::string error;
    const auto text = read_content_file(path, error);
    // Without text, the reader's own message is returned and `out` is untouched.
    return text ? parse_ads_data(*text, path.string(), out) : error;
}
