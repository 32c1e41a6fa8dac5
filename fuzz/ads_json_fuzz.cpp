// data/ads.json's parser on any bytes: it never crashes or throws, and it either fills the
// settings whole or leaves them as they were with one line naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/ads_data_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AdsSettings ads;
    const std::string error = parse_ads_data(text, "data/ads.json", ads);
    if (error.empty()) {
        if (ads.app_key.empty() || ads.rewarded_ad_unit.empty() || ads.app_open_ad_unit.empty()) std::abort();
        if (!(ads.reward_amount >= 0)) std::abort();
    } else {
        if (error.rfind("data/ads.json: ", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        if (!ads.app_key.empty()) std::abort();
    }
    return 0;
}
