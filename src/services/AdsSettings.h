#pragma once
// What the build gives the advertising adapter: the ad network's app key and ad unit
// identifiers (kept in data/ads.json, never in the code), the reward the rewarded unit is set up
// to pay, and whether this is a development build (which keeps the log on).
#include <optional>
#include <string>
#include <string_view>

#ifdef NDEBUG
inline constexpr bool kDevelopmentBuild = false;
#else
inline constexpr bool kDevelopmentBuild = true;
#endif

struct AdsSettings {
    std::string app_key;
    std::string rewarded_ad_unit;
    std::string app_open_ad_unit;
    // The network reports the reward the unit is configured with; ours reports none, so the
    // unit's configuration lives here.
    std::string reward_type = "Reward";
    double reward_amount = 1;
    bool development_build = kDevelopmentBuild;

    // A JSON object with "app_key", "rewarded_ad_unit", "app_open_ad_unit" (non-empty texts) and
    // optionally "reward_type" and "reward_amount". On failure `error` names the origin, the
    // field and what is wrong.
    static std::optional<AdsSettings> parse(std::string_view json_text, std::string_view origin, std::string& error);
    static std::optional<AdsSettings> load_file(const std::string& path, std::string& error);
};
