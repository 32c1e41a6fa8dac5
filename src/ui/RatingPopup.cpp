#include "ui/RatingPopup.h"
// STUB: the ui helper replaces this file.
void RatingPopup::SelectStar(int32_t) {}
void RatingPopup::RateUs() {}
