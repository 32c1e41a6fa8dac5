#pragma once
// The five-star rating prompt offered after a win; four or five stars open the store page.
#include <cstdint>

#include "framework/Popup.h"

class RatingPopup : public Popup {
public:
    int32_t count = 0;

    void SelectStar(int32_t count);
    void RateUs();
};
