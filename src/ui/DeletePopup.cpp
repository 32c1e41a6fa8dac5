/*
 * Shows the picture of the unit that was dropped and deletes it once the player confirms. Show has
 * the battle resolve the unit and keeps it in `ally`; Confirm hands that reference back to the
 * battle and clears it.
 */
#include "ui/DeletePopup.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/BattleLink.h"

using namespace zg;

void DeletePopup::Show(const std::any& data) {
    Popup::Show(data);
    const BattleLink* battle = BattleLink::instance;
    const std::optional<BattleLink::BoardUnit> unit = battle ? battle->UnitOnBoard(data) : std::nullopt;
    ally = unit ? unit->unit : Ref<Component>();
    // With no battle or no such unit there is nothing to confirm, so the popup closes again.
    if (!ally) {
        Hide();
        return;
    }
    const std::vector<UnitPicture>& pictures = unit->melee ? animals : humans;
    const size_t index = static_cast<size_t>(unit->evolution);
    Image* icon = img_icon.get();
    // Only the picture is skipped here; `ally` is already set, so Confirm still works.
    if (!icon || index >= pictures.size()) return;
    const UnitPicture& picture = pictures[index];
    icon->set_sprite(picture.sprite);
    icon->set_color(picture.color);
    if (auto* rect = icon->get_component<RectTransform>()) rect->set_size(picture.size);
    if (Text* caption = icon->game_object().get_component_in_children<Text>(true)) caption->set_text(picture.caption);
}

void DeletePopup::Confirm() {
    Component* unit = ally.get();
    if (unit && BattleLink::instance) BattleLink::instance->DeleteUnit(*unit);
    ally.reset();
    Hide();
}
