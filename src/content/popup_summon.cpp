/*
 * Builds the popup where units are bought for gems, as two lists inside the shared catalogue
 * frame. Each row is one large button showing a figure, labels for the stats and a price. The
 * component is given the unit data and the rows, and the names of the row's parts come from its
 * constants. A press sends the row number to SummonAnimal or SummonHuman, depending on the list.
 */
#include <string>

#include "content/game_data.h"
#include "content/home_popups.h"
#include "content/popup_catalog.h"
#include "content/popup_widgets.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/SummonPopup.h"

using namespace zg;
using namespace popup_widgets;

namespace {

const Vec2 kBadge{70.0f, 70.0f};
constexpr float kFont = 38.0f;

// One offer: the unit, its name, hit points and damage, and its gem price; pressing it buys.
GameObject& offer_row(GameObject& list, animal_type kind, size_t p, size_t rows, std::function<void()> on_click) {
    const std::string prefix = kind == animal_type::animal ? "animal_item_" : "human_item_";
    Button* row = button(list, prefix + std::to_string(p), {}, popup_catalog::row_position(p), popup_catalog::kRowSize,
                         kInset, std::move(on_click));
    GameObject& r = row->game_object();
    // Row order and evolution order are separate here: RowEvolution turns the row position and the
    // row count into the evolution to draw. The object's name and its place still use p.
    const int index = SummonPopup::RowEvolution(rows, p);
    unit_figure(r, "unit", kind, index, {-420.0f, 0.0f}, kBadge);
    // The highest evolution reached: a gold star on the unit.
    icon(r, SummonPopup::kSummonMarker, "star", {-388.0f, 24.0f}, {40.0f, 40.0f}, kGold);
    // The columns sit close together: the name box ends at -100, the HP caption starts at -90 and
    // its value at -20. Widening one means moving those to its right.
    label(r, SummonPopup::kNameLabel, "", {-225.0f, 0.0f}, {250.0f, 64.0f}, kFont, kText, true);
    label(r, "hp_caption", "HP", {-55.0f, 0.0f}, {70.0f, 60.0f}, 30.0f, kGrey, true);
    label(r, SummonPopup::kHpLabel, "0", {35.0f, 0.0f}, {110.0f, 64.0f}, kFont, kText, true);
    label(r, "damage_caption", "DMG", {125.0f, 0.0f}, {80.0f, 60.0f}, 30.0f, kGrey, true);
    label(r, SummonPopup::kDamageLabel, "0", {220.0f, 0.0f}, {110.0f, 64.0f}, kFont, kText, true);
    icon(r, "gem_icon", "gem", {310.0f, 0.0f}, {54.0f, 54.0f});
    label(r, SummonPopup::kGemLabel, "0", {395.0f, 0.0f}, {110.0f, 64.0f}, kFont, kGold, true);
    return r;
}

}  // namespace

namespace home_popups {

SummonPopup* build_summon_popup(GameObject& layer, const GameData& data) {
    GameObject& root = popup_widgets::root(layer, "SummonPopup");
    SummonPopup* popup = root.add_component<SummonPopup>();
    popup->AnimalLevelData = &data.content.units;
    // The frame has to exist before any row is made, since the loops use popup->animal and
    // popup->human as parents and nothing else here sets them.
    popup_catalog::build_frame(root, *popup, "SUMMON");
    Ref<SummonPopup> self(popup);
    // The count is passed to every row because the evolution a row shows depends on the length of
    // its list.
    const size_t melee = data.content.units.animal_levels.size();
    for (size_t p = 0; p < melee; ++p) {
        const auto row = static_cast<int32_t>(p);
        // The handler captures the row position, not the evolution drawn in it, so the component
        // has to do the same conversion when it is pressed.
        popup->animal_items.emplace_back(&offer_row(*popup->animal, animal_type::animal, p, melee, [self, row] {
            if (SummonPopup* s = self.get()) s->SummonAnimal(row);
        }));
    }
    const size_t ranged = data.content.units.human_levels.size();
    for (size_t p = 0; p < ranged; ++p) {
        const auto row = static_cast<int32_t>(p);
        // The second list repeats the scheme with its own count, so the two kinds may have
        // different numbers of levels.
        popup->human_items.emplace_back(&offer_row(*popup->human, animal_type::human, p, ranged, [self, row] {
            if (SummonPopup* s = self.get()) s->SummonHuman(row);
        }));
    }
    return popup;
}

}  // namespace home_popups
