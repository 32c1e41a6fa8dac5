/*
 * Builds the popup that lists both unit kinds, with one row for each level in the game data. The
 * builder creates the root and its component, points the component at the unit data, has the
 * shared catalogue frame built, and then fills the two lists. Every row carries both an open panel
 * and a locked overlay. Their names, like those of the value labels, come from DictionaryPopup
 * constants, so the layout and that class have to agree on them.
 */
#include <string>

#include "content/game_data.h"
#include "content/home_popups.h"
#include "content/popup_catalog.h"
#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "ui/DictionaryPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kBadge{70.0f, 70.0f};
constexpr float kFont = 38.0f;
const Color kLockedShade{0.05f, 0.06f, 0.10f, 0.7f};

// One evolution: the unit and its name; its hit points and damage once reached, a lock over the
// unit before.
GameObject& entry_row(GameObject& list, animal_type kind, size_t p) {
    const std::string prefix = kind == animal_type::animal ? "animal_item_" : "human_item_";
    Image* row = make_image(list, prefix + std::to_string(p), popup_catalog::kRowSize, "button", kInset);
    place(row->game_object(), popup_catalog::row_position(p), popup_catalog::kRowSize);
    GameObject& r = row->game_object();
    label(r, DictionaryPopup::kNameLabel, "", {-190.0f, 0.0f}, {320.0f, 64.0f}, kFont, kText, true);

    // The unit shows once reached: its figure is drawn over the canvas, so no lock could cover it.
    RectTransform* open = make_rect(r, DictionaryPopup::kUnlockedPanel, popup_catalog::kRowSize);
    place(open->game_object(), {0, 0}, popup_catalog::kRowSize);
    GameObject& o = open->game_object();
    // The row number is used directly as the evolution index, so row 0 shows evolution value 0.
    unit_figure(o, "unit", kind, static_cast<int>(p), {-420.0f, 0.0f}, kBadge);
    label(o, "hp_caption", "HP", {40.0f, 0.0f}, {70.0f, 60.0f}, 30.0f, kGrey, true);
    label(o, DictionaryPopup::kHpLabel, "0", {140.0f, 0.0f}, {130.0f, 64.0f}, kFont, kText, true);
    label(o, "damage_caption", "DMG", {245.0f, 0.0f}, {80.0f, 60.0f}, 30.0f, kGrey, true);
    label(o, DictionaryPopup::kDamageLabel, "0", {350.0f, 0.0f}, {130.0f, 64.0f}, kFont, kText, true);

    // In the unit's place: a dark plate and a padlock.
    Image* lock = icon(r, DictionaryPopup::kLockedOverlay, "circle", {-420.0f, 0.0f}, kBadge, kLockedShade);
    // The padlock is a child of the plate, so its position is measured from the plate's centre. At
    // 0.6 of the 70-unit badge it is 42 units wide.
    icon(lock->game_object(), "padlock", "lock", {0, 0}, kBadge * 0.6f, kGrey);
    return r;
}

}  // namespace

namespace home_popups {

DictionaryPopup* build_dictionary_popup(GameObject& layer, const GameData& data) {
    GameObject& root = popup_widgets::root(layer, "DictionaryPopup");
    DictionaryPopup* popup = root.add_component<DictionaryPopup>();
    // Only the address is taken here, so the game data has to outlive the popup.
    popup->AnimalLevelData = &data.content.units;
    // The loops below dereference popup->animal and popup->human, which this function never sets
    // itself, so the frame has to be built first.
    popup_catalog::build_frame(root, *popup, "UNITS");
    for (size_t p = 0; p < data.content.units.animal_levels.size(); ++p)
        popup->animal_items.emplace_back(&entry_row(*popup->animal, animal_type::animal, p));
    // Rows are appended in level order, which keeps each row's place in the list equal to its
    // evolution index. An empty level table adds no rows.
    for (size_t p = 0; p < data.content.units.human_levels.size(); ++p)
        popup->human_items.emplace_back(&entry_row(*popup->human, animal_type::human, p));
    return popup;
}

}  // namespace home_popups
