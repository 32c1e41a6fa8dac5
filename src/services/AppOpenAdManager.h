#pragma once
// App-open advertisements: the game holds their ad unit but never requests or shows one, so
// loading and showing are deliberately empty.
#include <string>
#include <utility>

class AppOpenAdManager {
public:
    explicit AppOpenAdManager(std::string ad_unit_id) : ad_unit_id_(std::move(ad_unit_id)) {}

    void LoadAd() {}
    void ShowAdIfAvailable() {}
    const std::string& ad_unit_id() const { return ad_unit_id_; }

private:
    std::string ad_unit_id_;
};
