#pragma once
// The five-star rating prompt offered after a win; four or five stars open the store page.
// Either way the player has rated and is never asked again.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Popup.h"
#include "platform/object.h"

namespace zg {
class GameObject;
class Text;
}  // namespace zg

class RatingPopup : public Popup {
public:
    // From this many stars the player is sent to the store to rate there.
    static constexpr int32_t kStoreFromStars = 4;
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

    // Set with the screen layout: the lit star of each of the five star buttons, the hint.
    std::vector<zg::Ref<zg::GameObject>> stars;
    zg::Ref<zg::GameObject> hand;
    zg::Ref<zg::Text> txt_title;

    int32_t count = 0;

    void SelectStar(int32_t count);
    void RateUs();

    void on_enable() override;
};
