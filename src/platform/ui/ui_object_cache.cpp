/*
 * Answers which RectTransform, Graphic and Canvas sit on an object, from a table with one entry
 * per handle slot. lookup() checks the entry against the object and returns the kept pointers, or
 * has scan() cast the components afresh and refill the entry. invalidate() forces that scan on the
 * next lookup.
 */
#include "platform/ui/ui_object_cache.h"

#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace zg {
namespace {

// A part that was never there is not gone: without `had`, an object lacking a Canvas would be
// scanned on every lookup.
bool gone(bool had, const Component* c) { return had && (!c || c->destroy_pending()); }

}  // namespace

UiObjectCache::Parts UiObjectCache::lookup(const GameObject& object) {
    const uint32_t slot = object.handle_slot();
    // Grows with half as much to spare: slot 100 makes 151 entries, so steadily rising slots do
    // not resize each time.
    if (slot >= entries_.size()) entries_.resize(static_cast<size_t>(slot) + 1 + slot / 2);
    Entry& e = entries_[slot];
    if (e.generation != object.handle_generation() || e.component_count != object.components().size())
        return scan(object, e);
    Parts p{e.rect.get(), e.graphic.get(), e.canvas.get()};
    // A part destroyed (or on its way out) sends the object back to a scan.
    if (gone(e.has_rect, p.rect) || gone(e.has_graphic, p.graphic) || gone(e.has_canvas, p.canvas))
        return scan(object, e);
    return p;
}

void UiObjectCache::invalidate(const GameObject& object) {
    const uint32_t slot = object.handle_slot();
    if (slot < entries_.size()) entries_[slot].generation = 0;
}

UiObjectCache::Parts UiObjectCache::scan(const GameObject& object, Entry& e) {
    Parts p;
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        if (comp->destroy_pending()) continue;
        if (!p.rect)
            if (auto* r = dynamic_cast<RectTransform*>(comp)) {
                p.rect = r;
                continue;
            }
        if (!p.graphic)
            if (auto* g = dynamic_cast<Graphic*>(comp)) {
                p.graphic = g;
                continue;
            }
        if (!p.canvas)
            if (auto* cv = dynamic_cast<Canvas*>(comp)) p.canvas = cv;
    }
    e.generation = object.handle_generation();
    // Includes the components skipped above as pending, since lookup() compares this with the size
    // of the whole list.
    e.component_count = static_cast<uint32_t>(object.components().size());
    e.rect = p.rect;
    e.graphic = p.graphic;
    e.canvas = p.canvas;
    e.has_rect = p.rect != nullptr;
    e.has_graphic = p.graphic != nullptr;
    e.has_canvas = p.canvas != nullptr;
    return p;
}

}  // namespace zg
