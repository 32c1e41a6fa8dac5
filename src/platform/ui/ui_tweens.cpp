/*
 * Builds each UI tween from a getter, a setter, an end value and a duration, and starts it on the
 * engine's tween manager. The public functions differ only in the property they read and write and
 * in the target they name; drive() does the rest. It wraps both accessors so that every call
 * reaches the component through a checked reference.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/engine.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zg {
namespace {

// The component is read through a Ref, so a tween that outlives it (its object lives on) writes
// nothing rather than into freed memory.
template <class T, class C, class Get, class Set>
Tween& drive(C& component, Object* target, Get get, Set set, T to, float duration) {
    Ref<C> ref(&component);
    // The lambdas copy `ref`, `get` and `set`, because they may run after drive() has returned and
    // its locals are gone.
    return component.engine().tweens().template value<T>(
        target,
        [ref, get]() -> T {
            C* c = ref.get();
            // With the component gone this value no longer matters, as the setter below writes
            // nothing; T{} only gives the getter something to return.
            return c ? get(*c) : T{};
        },
        [ref, set](const T& v) {
            if (C* c = ref.get()) set(*c, v);
        },
        to, duration);
}

}  // namespace

Tween& tween_anchored_position(RectTransform& rect, Vec2 to, float duration) {
    return drive<Vec2>(
        rect, &rect.game_object(), [](RectTransform& r) { return r.anchored_position(); },
        [](RectTransform& r, const Vec2& v) { r.set_anchored_position(v); }, to, duration);
}

Tween& tween_anchored_x(RectTransform& rect, float to, float duration) {
    // The tween holds a single float, so no y is captured at the start and written back over later
    // changes.
    return drive<float>(
        rect, &rect.game_object(), [](RectTransform& r) { return r.anchored_position().x; },
        [](RectTransform& r, const float& v) { r.set_anchored_x(v); }, to, duration);
}

Tween& tween_anchored_y(RectTransform& rect, float to, float duration) {
    return drive<float>(
        rect, &rect.game_object(), [](RectTransform& r) { return r.anchored_position().y; },
        [](RectTransform& r, const float& v) { r.set_anchored_y(v); }, to, duration);
}

Tween& tween_size(RectTransform& rect, Vec2 to, float duration) {
    return drive<Vec2>(
        rect, &rect.game_object(), [](RectTransform& r) { return r.size_delta(); },
        [](RectTransform& r, const Vec2& v) { r.set_size_delta(v); }, to, duration);
}

Tween& tween_fill_amount(Image& image, float to, float duration) {
    return drive<float>(
        image, &image, [](Image& i) { return i.fill_amount(); }, [](Image& i, const float& v) { i.set_fill_amount(v); },
        to, duration);
}

Tween& tween_color(Graphic& graphic, const Color& to, float duration) {
    return drive<Color>(
        graphic, &graphic, [](Graphic& g) { return g.color(); }, [](Graphic& g, const Color& v) { g.set_color(v); }, to,
        duration);
}

// tween_color writes alpha as well, so the two running on one graphic compete for it.
Tween& tween_fade(Graphic& graphic, float to_alpha, float duration) {
    return drive<float>(
        graphic, &graphic, [](Graphic& g) { return g.alpha(); }, [](Graphic& g, const float& v) { g.set_alpha(v); },
        to_alpha, duration);
}

}  // namespace zg
