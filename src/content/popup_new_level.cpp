/*
 * Builds the popup that presents a newly reached unit with its name, damage and hit points. A
 * figure is created in advance for every level of both kinds, all on the same spot and all
 * inactive, and the component gets them as two lists indexed by evolution. The name and stat texts
 * are placeholders for it to fill from the unit data it points to. The remaining buttons offer
 * coins for a video or close the popup.
 */
#include <string>

#include "content/game_data.h"
#include "content/home_popups.h"
#include "content/popup_widgets.h"
#include "platform/anim/animator.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/NewLevelPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kPanelSize{860.0f, 1200.0f};
const Vec2 kModelSize{320.0f, 320.0f};
constexpr float kSpinSeconds = 1.2f;
// At this speed a figure completes a full turn in 9 seconds.
constexpr float kTurnDegreesPerSecond = 40.0f;

void build_models(GameObject& main, std::vector<Ref<GameObject>>& out, animal_type kind, size_t count,
                  const char* prefix) {
    for (size_t i = 0; i < count; ++i) {
        // The unit itself, posed on its plate and turning slowly.
        GameObject& model = turning_unit_figure(main, prefix + std::to_string(i), kind, static_cast<int>(i),
                                                {0.0f, 260.0f}, kModelSize, kTurnDegreesPerSecond);
        // The animator sits on the plate, while the slow turning is done by a separate component
        // on the figure inside it, so the two do not depend on each other.
        Animator* anim = model.add_component<Animator>();
        anim->add_state("idle", 0.0f, false);
        // The state name comes from the popup class, so the name registered here and the one the
        // class uses cannot drift apart.
        anim->add_state(NewLevelPopup::kShowState, kSpinSeconds, true);
        // The figures overlap completely, so each has to start hidden or they would all be drawn
        // on top of one another.
        model.set_active(false);
        out.emplace_back(&model);
    }
}

// Creates a caption and its value side by side and stores the value text in the caller's field.
// The boxes are 300 wide and centred at -170 and 170, which leaves a 40-unit gap in the middle.
void stat_row(GameObject& main, const char* caption, const char* name, float y, Ref<Text>& field) {
    label(main, std::string(name) + "_caption", caption, {-170.0f, y}, {300.0f, 70.0f}, 48.0f, kGrey, true);
    field = label(main, name, "0", {170.0f, y}, {300.0f, 70.0f}, 56.0f, kText, true);
}

}  // namespace

namespace home_popups {

NewLevelPopup* build_new_level_popup(GameObject& layer, const GameData& data) {
    GameObject& root = popup_widgets::root(layer, "NewLevelPopup");
    NewLevelPopup* popup = root.add_component<NewLevelPopup>();
    GameObject& main = panel(root, kPanelSize);
    popup->main = &main;
    // The component keeps a pointer into the game data, which therefore has to live as long as the
    // popup.
    popup->AnimalLevelData = &data.content.units;

    label(main, "title", "NEW UNIT!", {0.0f, 500.0f}, {780.0f, 120.0f}, 88.0f, kGold, true);
    build_models(main, popup->animals, animal_type::animal, data.content.units.animal_levels.size(), "animals_");
    build_models(main, popup->humans, animal_type::human, data.content.units.human_levels.size(), "humans_");
    popup->txt_name = label(main, "txt_name", "", {0.0f, 40.0f}, {780.0f, 90.0f}, 64.0f, kText, true);
    stat_row(main, "Damage", "txt_damage", -70.0f, popup->txt_damage);
    stat_row(main, "HP", "txt_hp", -160.0f, popup->txt_hp);

    Ref<NewLevelPopup> self(popup);
    Button* video = button(main, "btn_add_coin_video", {}, {0.0f, -330.0f}, {480.0f, 140.0f}, kGreen, [self] {
        if (NewLevelPopup* p = self.get()) p->ShowAddCoin();
    });
    // Coins for a video: the coin, the amount, and the play mark that says a video pays them.
    icon(video->game_object(), "coin_icon", "coin", {-170.0f, 0.0f}, {90.0f, 90.0f});
    // The amount spans -110 to 110, between the coin, which ends at -125, and the play mark, which
    // starts at 128. A wider text box would run into them.
    popup->txt_add_coin = label(video->game_object(), "txt_add_coin", "0", {0.0f, 0.0f}, {220.0f, 110.0f}, 64.0f, kText,
                                true);
    icon(video->game_object(), "video_icon", "video", {170.0f, 0.0f}, {84.0f, 84.0f});
    button(main, "btn_close", "Close", {0.0f, -490.0f}, {360.0f, 120.0f}, kGrey, [self] {
        if (NewLevelPopup* p = self.get()) p->Hide();
    });
    return popup;
}

}  // namespace home_popups
