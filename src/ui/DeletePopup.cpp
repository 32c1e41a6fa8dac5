#include "ui/DeletePopup.h"

#include "battle/Ally.h"
#include "battle/LevelControl.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace zg;

void DeletePopup::Show(const std::any& data) {
    Popup::Show(data);
    Ally* const* given = std::any_cast<Ally*>(&data);
    ally = given ? *given : nullptr;
    Ally* unit = ally.get();
    if (!unit) {
        Hide();
        return;
    }
    const std::vector<UnitPicture>& pictures = unit->is_melee() ? animals : humans;
    const size_t index = static_cast<size_t>(unit->evolution);
    Image* icon = img_icon.get();
    if (!icon || index >= pictures.size()) return;
    const UnitPicture& picture = pictures[index];
    icon->set_sprite(picture.sprite);
    icon->set_color(picture.color);
    if (auto* rect = icon->get_component<RectTransform>()) rect->set_size(picture.size);
    if (Text* caption = icon->game_object().get_component_in_children<Text>(true)) caption->set_text(picture.caption);
}

void DeletePopup::Confirm() {
    Ally* unit = ally.get();
    if (unit && LevelControl::instance) LevelControl::instance->RemoveAlly(*unit);
    ally = nullptr;
    Hide();
}
