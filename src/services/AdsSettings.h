#pragma once
// What the build gives the advertising adapter: the ad network's app key and ad unit
// identifiers (kept in data/ads.json, never in the code; the data loaders read it at start-up),
// the reward the rewarded unit is set up to pay, and whether this is a development build (which
// keeps the log on).
#include <string>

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
};
