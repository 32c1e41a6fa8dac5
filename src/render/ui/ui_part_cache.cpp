/*
 * Keeps, per object handle slot, the parts an object is drawn from. lookup() answers from the
 * slot's entry while the generation, the component count and the recorded parts still hold;
 * otherwise scan() walks the components again and rewrites the entry. A part that was not found is
 * remembered too, as a clear bit, so its absence costs no rescan.
 */
#include "render/ui/ui_part_cache.h"

#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"

namespace zg {

namespace {
enum : uint8_t { kImage = 1, kText = 2, kButton = 4, kInput = 8, kJoystick = 16 };

template <class T>
bool find(const GameObject& object, T*& out) {
    for (const auto& c : object.components()) {
        if (c->destroy_pending()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out = t;
            return true;
        }
    }
    return false;
}
}  // namespace

UiPartCache::Parts UiPartCache::scan(const GameObject& object, Entry& e) {
    Parts p;
    e.present = 0;
    if (find(object, p.image)) e.present |= kImage;
    if (find(object, p.text)) e.present |= kText;
    if (find(object, p.button)) e.present |= kButton;
    if (find(object, p.input)) e.present |= kInput;
    if (find(object, p.joystick)) e.present |= kJoystick;
    e.generation = object.handle_generation();
    e.component_count = uint32_t(object.components().size());
    e.image = p.image;
    e.text = p.text;
    e.button = p.button;
    e.input = p.input;
    e.joystick = p.joystick;
    return p;
}

UiPartCache::Parts UiPartCache::lookup(const GameObject& object) {
    const uint32_t slot = object.handle_slot();
    // Grows past the slot by half of it again: slot 100 gives 151 entries, so the slots just after
    // it need no resize of their own.
    if (slot >= entries_.size()) entries_.resize(size_t(slot) + 1 + slot / 2);
    Entry& e = entries_[slot];
    if (e.generation != object.handle_generation() || e.component_count != object.components().size())
        return scan(object, e);
    const Parts p{e.image.get(), e.text.get(), e.button.get(), e.input.get(), e.joystick.get()};
    // A null pointer alone is ambiguous: with its bit set the part was lost since the scan, with
    // the bit clear there was none to find.
    const auto gone = [&](uint8_t bit, const Component* c) {
        return (e.present & bit) && (!c || c->destroy_pending());
    };
    if (gone(kImage, p.image) || gone(kText, p.text) || gone(kButton, p.button) || gone(kInput, p.input) ||
        gone(kJoystick, p.joystick))
        return scan(object, e);
    return p;
}

}  // namespace zg
