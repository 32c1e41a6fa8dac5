#pragma once
// Tween shortcuts for the UI, on the generic TweenManager::value. Rectangle tweens target the
// rectangle's GameObject (kill(object) stops them with its moves and scales); colour, fade and
// fill tweens target the component they drive. Each starts from the value at the tween's start.
#include "platform/math.h"

namespace zg {

class Tween;
class RectTransform;
class Image;
class Graphic;

Tween& tween_anchored_position(RectTransform& rect, Vec2 to, float duration);
Tween& tween_anchored_x(RectTransform& rect, float to, float duration);
Tween& tween_anchored_y(RectTransform& rect, float to, float duration);
// size_delta (the size itself for point anchors).
Tween& tween_size(RectTransform& rect, Vec2 to, float duration);
Tween& tween_fill_amount(Image& image, float to, float duration);
// Colour of an image or a text (any Graphic), alpha included.
Tween& tween_color(Graphic& graphic, const Color& to, float duration);
// Alpha alone, leaving the colour to anything else that changes it.
Tween& tween_fade(Graphic& graphic, float to_alpha, float duration);

}  // namespace zg
