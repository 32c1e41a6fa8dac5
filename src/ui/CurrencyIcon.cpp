/*
 * Moves an icon along a straight leg between two canvas points; BeginLeg must fix both ends before
 * Place interpolates between them.
 */
#include "ui/CurrencyIcon.h"

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

void CurrencyIcon::BeginLeg(zg::Vec2 to) {
    auto* rect = get_component<zg::RectTransform>();
    from_ = rect ? rect->canvas_pivot_position() : to;
    to_ = to;
}

void CurrencyIcon::Place(float progress) {
    if (auto* rect = get_component<zg::RectTransform>())
        rect->set_canvas_pivot_position(from_ + (to_ - from_) * progress);
}
