/*
 * Builds two popups: the question before a unit is removed, and the star rating. The first
 * receives its unit pictures ready made, one list per kind, so that showing a unit needs no
 * look-up of its appearance. The second gets a row of star buttons whose lit images are kept in
 * order in the popup's list. In both, button handlers go through a Ref and do nothing once it no
 * longer yields the popup.
 */
#include <string>

#include "content/game_data.h"
#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "content/unit_looks.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/DeletePopup.h"
#include "ui/RatingPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kDeletePanel{820.0f, 760.0f};
const Vec2 kRatingPanel{880.0f, 900.0f};
const Vec2 kStarSize{140.0f, 140.0f};
constexpr int kStars = 5;
const Color kUnlitStar{0.30f, 0.30f, 0.36f, 1.0f};

// Gives one picture per evolution, at the index equal to the evolution's value; callers take the
// count from the unit tables, so the lists follow the content.
std::vector<UnitPicture> pictures_of(animal_type kind, size_t count) {
    std::vector<UnitPicture> out;
    for (size_t i = 0; i < count; ++i) {
        const CharacterLook look = unit_look(kind, static_cast<evolution>(i));
        // Later evolutions are drawn a little larger, as the units themselves grow.
        const float side = 180.0f + 6.0f * static_cast<float>(i);
        // The number shown counts from one: index 0 reads "1" with a side of 180, and index 14
        // would read "15" with a side of 264, still inside the ring of 300.
        out.push_back({"circle", look.body, {side, side}, std::to_string(i + 1)});
    }
    return out;
}

}  // namespace

namespace home_popups {

DeletePopup* build_delete_popup(GameObject& layer, const GameData& data) {
    GameObject& root = popup_widgets::root(layer, "DeletePopup");
    DeletePopup* popup = root.add_component<DeletePopup>();
    GameObject& main = panel(root, kDeletePanel);
    popup->main = &main;
    popup->animals = pictures_of(animal_type::animal, data.content.units.animal_levels.size());
    popup->humans = pictures_of(animal_type::human, data.content.units.human_levels.size());
    label(main, "title", "Remove this unit?", {0.0f, 290.0f}, {740.0f, 100.0f}, 68.0f, kText, true);
    icon(main, "ring", "ring", {0.0f, 60.0f}, {300.0f, 300.0f}, kGold);
    popup->img_icon = icon(main, "img_icon", "circle", {0.0f, 60.0f}, {200.0f, 200.0f});
    popup->img_icon->set_preserve_aspect(false);
    // Starts empty, and no field of the popup is set to it here, so its name and its parent
    // img_icon are the way to find it.
    label(popup->img_icon->game_object(), "evolution", "", {0, 0}, {120.0f, 90.0f}, 72.0f, kText, true);
    Ref<DeletePopup> self(popup);
    button(main, "btn_confirm", "Confirm", {-190.0f, -250.0f}, {330.0f, 130.0f}, kRed, [self] {
        if (DeletePopup* p = self.get()) p->Confirm();
    });
    button(main, "btn_cancel", "Cancel", {190.0f, -250.0f}, {330.0f, 130.0f}, kGrey, [self] {
        if (DeletePopup* p = self.get()) p->Hide();
    });
    return popup;
}

RatingPopup* build_rating_popup(GameObject& layer) {
    GameObject& root = popup_widgets::root(layer, "RatingPopup");
    RatingPopup* popup = root.add_component<RatingPopup>();
    GameObject& main = panel(root, kRatingPanel);
    popup->main = &main;
    popup->txt_title = label(main, "txt_title", "", {0.0f, 340.0f}, {800.0f, 110.0f}, 68.0f, kText, true);
    label(main, "caption", "Tap a star to rate the game", {0.0f, 220.0f}, {800.0f, 70.0f}, 46.0f, kGrey);
    Ref<RatingPopup> self(popup);
    for (int i = 0; i < kStars; ++i) {
        // A constant of its own for each turn, so that each handler keeps its own number, 1 to 5.
        const int stars = i + 1;
        // The stars stand at x -310 to 310 in steps of 155, which leaves 15 between them. The
        // button itself is clear, so only the star images on it are seen.
        Button* star = button(main, "star_" + std::to_string(stars), {}, {(i - 2) * 155.0f, 40.0f}, kStarSize,
                              Color::clear(), [self, stars] {
                                  if (RatingPopup* p = self.get()) p->SelectStar(stars);
                              });
        // The unlit star is made first and the lit one over it at the same size, so switching the
        // lit one alone changes the look.
        icon(star->game_object(), "off", "star", {0, 0}, kStarSize, kUnlitStar);
        Image* lit = icon(star->game_object(), "on", "star", {0, 0}, kStarSize);
        lit->game_object().set_active(false);
        // Index 0 holds the first star, one less than the number its handler passes.
        popup->stars.emplace_back(&lit->game_object());
    }
    // Sits below and to the right of the fifth star, at x 350 against its 310. The 155 repeats the
    // row's spacing, so change both together.
    Image* hand = icon(main, "hand", "hand", {2 * 155.0f + 40.0f, -60.0f}, {120.0f, 120.0f});
    popup->hand = &hand->game_object();
    button(main, "btn_rate", "Rate", {0.0f, -190.0f}, {380.0f, 140.0f}, kGreen, [self] {
        if (RatingPopup* p = self.get()) p->RateUs();
    });
    button(main, "btn_close", "Later", {0.0f, -350.0f}, {300.0f, 100.0f}, kGrey, [self] {
        if (RatingPopup* p = self.get()) p->Hide();
    });
    return popup;
}

}  // namespace home_popups
