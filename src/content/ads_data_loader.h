#pragma once
// data/ads.json: the ad network's identifiers. The rules a file must meet are in docs/content.md.
#include <filesystem>
#include <string>
#include <string_view>

#include "services/AdsSettings.h"

// Empty on success (`out` filled, its development_build the build's own); otherwise
// "<file>: <field>: <what is wrong>" and `out` is left as it was.
std::string parse_ads_data(std::string_view json_text, const std::string& file, AdsSettings& out);
std::string load_ads_data(const std::filesystem::path& path, AdsSettings& out);
