#include "battle/LessonHand.h"

#include "platform/engine.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"

void LessonHand::on_enable() {
    zg::RectTransform* rect = hand.get();
    if (!rect) return;
    rect->set_anchored_position(from);
    const zg::Ref<zg::RectTransform> r(rect);
    engine()
        .tweens()
        .value<zg::Vec2>(
            this, [r] { return r ? r->anchored_position() : zg::Vec2(0.0f); },
            [r](const zg::Vec2& p) {
                if (r) r->set_anchored_position(p);
            },
            to, seconds)
        .set_ease(zg::Ease::InOutQuad)
        .set_delay(0.2f)
        .set_loops(-1, zg::LoopType::Restart);
}

void LessonHand::on_disable() { engine().tweens().kill(this); }
