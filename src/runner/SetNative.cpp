/*
 * Resizes an image to the largest size of the sprite's aspect that fits the box, then sets the
 * sprite.
 */
#include "runner/SetNative.h"

#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

zg::Vec2 SetNative::FittedSize(const RankSprite& s, zg::Vec2 best_size) {
    const float w = s.width > 0 ? s.width : 1.0f;
    const float h = s.height > 0 ? s.height : 1.0f;
    const float box_h = best_size.y > 0 ? best_size.y : 1.0f;
    // In a 100x100 box a 200x100 sprite is wider (2 > 1) and becomes 100x50; a 100x200 one becomes
    // 50x100.
    if (w / h > best_size.x / box_h) return {best_size.x, best_size.x / w * h};
    return {box_h / h * w, box_h};
}

void SetNative::SetNativeSprite(zg::Image& avatar, const RankSprite& s, zg::Vec2 best_size) {
    if (auto* rect = avatar.game_object().get_component<zg::RectTransform>())
        rect->set_size_delta(FittedSize(s, best_size));
    avatar.set_sprite(s.name);
}
