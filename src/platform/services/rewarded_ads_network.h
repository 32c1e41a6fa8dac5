#pragma once
namespace zg {
class RewardedAdsNetwork {
public:
    virtual ~RewardedAdsNetwork() = default;
    virtual void pump() {}
};
}  // namespace zg
