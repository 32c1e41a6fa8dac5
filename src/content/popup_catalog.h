#pragma once
// The frame the summon shop and the unit dictionary share: the panel "main" with its title, the
// two kind tabs with their highlights, the two list panels and a close button.
#include <string>

#include "platform/math.h"

class UnitCatalogPopup;
namespace zg {
class GameObject;
}

namespace popup_catalog {

// Below the currency counters, which stay in view (the shop's prices are in gems).
inline constexpr zg::Vec2 kPanelSize{1000.0f, 1560.0f};
inline constexpr zg::Vec2 kPanelPosition{0.0f, -60.0f};
// One row per evolution, fifteen to a list, between the tabs and the close button.
inline constexpr float kListTop = 500.0f;  // centre of the first row, from the panel's centre
inline constexpr float kRowPitch = 80.0f;
inline constexpr zg::Vec2 kRowSize{940.0f, 74.0f};

// Builds the frame on `root`; the lists are `popup.animal` and `popup.human`, rows go on them.
void build_frame(zg::GameObject& root, UnitCatalogPopup& popup, const std::string& title);
// Centre of row p of a list.
inline zg::Vec2 row_position(size_t p) { return {0.0f, kListTop - kRowPitch * static_cast<float>(p)}; }

}  // namespace popup_catalog
