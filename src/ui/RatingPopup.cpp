/*
 * Lights the chosen stars, then either thanks the player or opens the store page, and records the
 * rating.
 */
#include "ui/RatingPopup.h"

#include <string>

#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/services/device_services.h"
#include "platform/ui/text.h"
#include "ui/UIController.h"

using namespace zg;

void RatingPopup::on_enable() {
    if (Text* title = txt_title.get()) title->set_text("Enjoying " + std::string(engine().device().app_name()) + "?");
}

void RatingPopup::SelectStar(int32_t chosen) {
    count = chosen;
    // Choosing 3 lights stars 0 to 2 and darkens the rest, so a lower second choice also works.
    for (size_t i = 0; i < stars.size(); ++i)
        if (GameObject* star = stars[i].get()) star->set_active(static_cast<int32_t>(i) < count);
    if (GameObject* hint = hand.get()) hint->set_active(false);
}

void RatingPopup::RateUs() {
    if (count < kStoreFromStars) {
        UIController::Notice("Thank you!", true);
    } else {
        const std::string url = kStorePage + std::string(engine().device().app_identifier());
        if (!engine().device().open_store_page(url)) log_warning("the store page could not be opened: " + url);
    }
    // The rating is recorded even when the store page failed to open.
    PrefData(engine()).set_rated(true);
    Hide();
}
