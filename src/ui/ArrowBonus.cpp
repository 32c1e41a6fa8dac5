/*
 * Drives the arrow with an endless tween and reads its position back in late_update. BoxUnderTip
 * turns the tip into a box index, and a change to a valid index updates bonus before onChangeBonus
 * fires, so the callback can read the new value.
 */
#include "ui/ArrowBonus.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "ui/BoxRW.h"

using namespace zg;

void ArrowBonus::on_enable() {
    // Forgetting the last box makes the first one found after each showing count as new.
    current_box_ = -1;
    RectTransform* rect = get_component<RectTransform>();
    if (!rect) return;
    rect->set_anchored_x(sweep_from_x);
    engine().tweens().kill(this);
    engine()
        .tweens()
        .value<float>(
            this, [rect] { return rect->anchored_position().x; }, [rect](const float& x) { rect->set_anchored_x(x); },
            sweep_to_x, sweep_seconds)
        .set_ease(Ease::Linear)
        .set_loops(-1, LoopType::Yoyo);
}

void ArrowBonus::on_disable() { engine().tweens().kill(this); }

int32_t ArrowBonus::BoxUnderTip() const {
    const RectTransform* rect = get_component<RectTransform>();
    if (!rect) return -1;
    const float tip = rect->canvas_pivot_position().x;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const BoxRW* box = boxes[i].get();
        const RectTransform* area = box ? box->get_component<RectTransform>() : nullptr;
        if (!area || !box->game_object().active_in_hierarchy()) continue;
        const UiRect r = area->canvas_rect();
        // The right edge is excluded: with boxes at 0 to 100 and 100 to 200, a tip at 100 belongs
        // to the second.
        if (tip >= r.x && tip < r.x + r.w) return static_cast<int32_t>(i);
    }
    return -1;
}

void ArrowBonus::late_update() {
    const int32_t under = BoxUnderTip();
    if (under == current_box_) return;
    // Stored even when it is -1, so coming back over the same box after leaving it reports that
    // box again.
    current_box_ = under;
    if (under < 0) return;
    bonus = boxes[under]->RW;
    if (onChangeBonus) onChangeBonus();
}
