/*
 * Builds the daily reward popup: a card for each day, a hint, the claim buttons and a close
 * button. Cards are made in day order and append their button and highlight to the popup's lists,
 * so a position in those lists is the day number, counted from zero. Clicks reach the popup
 * through a Ref that is tested before use, a card's click carrying its day.
 */
#include <algorithm>
#include <string>

#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/DailyReward.h"
#include "ui/RewardsContent.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{1000.0f, 1500.0f};
const Vec2 kCardSize{220.0f, 300.0f};
// A card's width of 220 plus a gap of 16.
constexpr float kCardPitch = 236.0f;
const Color kHighlight{1.0f, 0.84f, 0.25f, 0.45f};
const Vec2 kClaimSize{420.0f, 150.0f};

// Four days on the first row, three on the second, the last one with the richest reward.
Vec2 card_position(int day) {
    // Days 0 to 3 stand at x -354, -118, 118 and 354, centred on the panel.
    if (day < 4) return {(day - 1.5f) * kCardPitch, 360.0f};
    // Days 4 to 6 stand at x -236, 0 and 236, and 330 lower: a card's height of 300 and a gap of
    // 30.
    return {(day - 5.0f) * kCardPitch, 30.0f};
}

void build_card(GameObject& main, DailyReward& popup, int day, const DailyRewardItem& units) {
    Ref<DailyReward> self(&popup);
    Button* card = button(main, "btns_" + std::to_string(day), {}, card_position(day), kCardSize, kInset, [self, day] {
        if (DailyReward* p = self.get()) p->OnClickDay(day);
    });
    GameObject& c = card->game_object();
    // Behind the rest of the card: the turning star that marks today.
    Image* mark = icon(c, "highlights_" + std::to_string(day), "star", {0.0f, -20.0f}, {205.0f, 205.0f}, kHighlight);
    mark->game_object().set_active(false);
    label(c, "day", "Day " + std::to_string(day + 1), {0.0f, 112.0f}, {200.0f, 60.0f}, 44.0f, kGold, true);
    // At most three units are pictured; a day without units shows only its caption.
    const int n = static_cast<int>(std::min<size_t>(units.items.size(), 3));
    // Badges shrink so that the row fits the card's width of 220: two take 2 * 96 + 6 = 198, three
    // take 3 * 68 + 2 * 6 = 216.
    const float badge = n <= 1 ? 130.0f : n == 2 ? 96.0f : 68.0f;
    for (int i = 0; i < n; ++i) {
        const DItem& u = units.items[static_cast<size_t>(i)];
        // Centres the row around x 0: three badges stand at -74, 0 and 74, two at -51 and 51.
        const float x = (i - (n - 1) * 0.5f) * (badge + 6.0f);
        unit_figure(c, "unit_" + std::to_string(i), u.type, static_cast<int>(u.evolution), {x, -30.0f}, Vec2(badge));
    }
    // Units beyond the third are only counted: five units give "+2".
    if (units.items.size() > 3)
        label(c, "more", "+" + std::to_string(units.items.size() - 3), {0.0f, -115.0f}, {200.0f, 50.0f}, 36.0f);
    // Both lists grow together, once per card; calling this out of day order would mismatch cards
    // and days.
    popup.btns.emplace_back(card);
    popup.highlights.emplace_back(&mark->game_object());
}

// A claim button behind a video: its caption over a small "video" line.
Button* video_button(GameObject& main, const char* name, const char* caption, Vec2 at, Vec2 size, const Color& color,
                     std::function<void()> on_click) {
    // The button's own caption stays empty, since two labels take its place.
    Button* b = button(main, name, {}, at, size, color, std::move(on_click));
    label(b->game_object(), "label", caption, {0.0f, 18.0f}, {size.x - 20.0f, 70.0f}, 54.0f, kText, true);
    label(b->game_object(), "video", "Watch a video", {0.0f, -42.0f}, {size.x - 20.0f, 44.0f}, 34.0f);
    return b;
}

}  // namespace

namespace home_popups {

DailyReward* build_daily_reward_popup(GameObject& layer, const RewardsContent& content) {
    GameObject& root = popup_widgets::root(layer, "DailyRewardPopup");
    DailyReward* popup = root.add_component<DailyReward>();
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    popup->rewards.assign(content.daily_rewards.begin(), content.daily_rewards.end());
    label(main, "title", "DAILY REWARD", {0.0f, 630.0f}, {900.0f, 120.0f}, 88.0f, kGold, true);
    // The content must hold an entry for each of the kDays days, as the index is not checked here.
    for (int day = 0; day < DailyReward::kDays; ++day)
        build_card(main, *popup, day, content.daily_rewards[static_cast<size_t>(day)]);
    label(main, "hint", "Come back every day for new allies", {0.0f, -190.0f}, {900.0f, 64.0f}, 44.0f);

    Ref<DailyReward> self(popup);
    Button* claim = button(main, "btn_claim", "Claim", {-230.0f, -360.0f}, kClaimSize, kGreen, [self] {
        if (DailyReward* p = self.get()) p->Claim();
    });
    Button* x2 = video_button(main, "btn_claimx2", "Claim", {230.0f, -360.0f}, kClaimSize, kOrange, [self] {
        if (DailyReward* p = self.get()) p->ClaimX2();
    });
    Button* next = video_button(main, "btn_claim_next_day", "Next day", {0.0f, -360.0f}, {560.0f, 150.0f}, kBlue,
                                [self] {
                                    if (DailyReward* p = self.get()) p->ClaimNextDay();
                                });
    // It lies across the two claim buttons: it spans x -280 to 280, they span -440 to -20 and 20
    // to 440. So it starts hidden.
    next->game_object().set_active(false);
    popup->btn_claim = &claim->game_object();
    popup->btn_claimx2 = &x2->game_object();
    popup->btn_claim_next_day = &next->game_object();
    button(main, "btn_close", "Close", {0.0f, -580.0f}, {360.0f, 120.0f}, kGrey, [self] {
        if (DailyReward* p = self.get()) p->Hide();
    });
    return popup;
}

}  // namespace home_popups
