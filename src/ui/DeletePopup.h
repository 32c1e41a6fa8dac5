#pragma once
// Confirms removing a unit dropped on the delete zone.
#include <string>
#include <vector>

#include "framework/Popup.h"
#include "platform/math.h"
#include "platform/object.h"

namespace zg {
class Component;
class Image;
}  // namespace zg

// A unit's picture as a popup shows it: an icon, its own size, and the caption drawn on it (the
// evolution number), shown by the picture's label when it has one.
struct UnitPicture {
    std::string sprite;
    zg::Color color = zg::Color::white();
    zg::Vec2 size{200.0f, 200.0f};
    std::string caption;
};

class DeletePopup : public Popup {
public:
    // Set with the screen layout: pictures by evolution index, for each kind.
    std::vector<UnitPicture> animals, humans;
    zg::Ref<zg::Image> img_icon;

    // The unit dropped on the zone.
    zg::Ref<zg::Component> ally;

    // `data` is the unit as the battle hands it over (BattleLink::UnitOnBoard reads it).
    void Show(const std::any& data = {}) override;
    void Confirm();
};
