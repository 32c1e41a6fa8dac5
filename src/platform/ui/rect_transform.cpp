/*
 * Resolves anchored rectangles into canvas frames and converts wanted edges, sizes or positions
 * back into the stored fields. ui_frame_of() recurses up to the root canvas, and frame_in() places
 * each rectangle on the way back down. Frames are computed anew for each query, so a changed field
 * or parent shows at the next read.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace zg {

void RectTransform::set_offset_min(Vec2 v) {
    const Vec2 offset = v - offset_min();
    size_delta_ -= offset;
    // Shifts the pivot by the share that keeps the top-right corner still. With pivot 0.5, size
    // 100 and position 0, moving the offset from -50 to -30 gives size 80 and position 10, so
    // offset_max() stays 50.
    anchored_position_ += offset * (Vec2(1.0f) - pivot_);
}

void RectTransform::set_offset_max(Vec2 v) {
    const Vec2 offset = v - offset_max();
    size_delta_ += offset;
    anchored_position_ += offset * pivot_;
}

void RectTransform::stretch(Vec2 inset_min, Vec2 inset_max) {
    anchor_min_ = {0, 0};
    anchor_max_ = {1, 1};
    size_delta_ = -(inset_min + inset_max);
    // Uses the current pivot, so set the pivot first; changing it afterwards shifts the rectangle.
    // Insets 10 and 30 at pivot 0.5 give size_delta -40 and position -10, hence offsets 10 and
    // -30.
    anchored_position_ = inset_min - (inset_min + inset_max) * pivot_;
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchor_min_ = anchor_max_ = pivot_ = anchor;
    anchored_position_ = position;
    size_delta_ = size;
}

static Vec2 parent_size_of(const GameObject& object) {
    const GameObject* p = object.parent();
    return p ? ui_frame_of(*p).size : Vec2(0, 0);
}

Vec2 RectTransform::size() const {
    const Canvas* c = game_object().get_component<Canvas>();
    if (c && c->is_root()) return c->size();
    return parent_size_of(game_object()) * (anchor_max_ - anchor_min_) + size_delta_;
}

void RectTransform::set_size(Vec2 size) {
    // Solves the formula in size() for size_delta: a width of 300 in a parent 400 wide with
    // anchors 0..1 stores -100.
    size_delta_ = size - parent_size_of(game_object()) * (anchor_max_ - anchor_min_);
}

UiRect RectTransform::local_rect() const {
    const Vec2 s = size();
    return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

void RectTransform::set_canvas_pivot_position(Vec2 canvas_point) {
    const GameObject* p = game_object().parent();
    const RectFrame parent = p ? ui_frame_of(*p) : RectFrame{};
    Vec2 target;
    // A parent scaled flat has no inverse, so the rectangle keeps its old position.
    if (!parent.to_local(canvas_point, target)) return;
    const Vec2 a0 = parent.anchor_point(anchor_min_);
    const Vec2 a1 = parent.anchor_point(anchor_max_);
    anchored_position_ = target - (a0 + (a1 - a0) * pivot_);
}

RectFrame RectTransform::frame_in(const RectFrame& parent) const {
    const Transform& t = transform();
    const Vec3 s = t.local_scale();
    return parent.child(anchor_min_, anchor_max_, pivot_, anchored_position_, size_delta_, t.local_rotation(),
                        {s.x, s.y});
}

RectFrame RectTransform::canvas_frame() const { return ui_frame_of(game_object()); }

RectTransform* RectTransform::parent_rect() const {
    for (const GameObject* o = game_object().parent(); o; o = o->parent())
        if (RectTransform* r = o->get_component<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::canvas() const { return root_canvas_of(game_object()); }

void RectTransform::awake() {
    engine().ui().object_cache().invalidate(game_object());
    if (game_object().layer() == layers::Default) game_object().set_layer(layers::UI);
}

RectFrame ui_frame_of(const GameObject& object) {
    // A root canvas ends the recursion; a nested one is placed like any other object. Without a
    // canvas or parent, the chain starts from a default frame of zero size.
    if (const Canvas* c = object.get_component<Canvas>(); c && c->is_root()) return c->root_frame();
    const GameObject* p = object.parent();
    const RectFrame parent = p ? ui_frame_of(*p) : RectFrame{};
    const RectTransform* r = object.get_component<RectTransform>();
    return r ? r->frame_in(parent) : parent;
}

}  // namespace zg
