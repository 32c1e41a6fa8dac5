/*
 * Keeps one layout per registry slot and recomputes it when the stored inputs differ from the
 * current ones. Whatever the layouter reads must be both stored in the entry and compared in
 * same(), or a change to it would go unnoticed.
 */
#include "render/text/text_layout_cache.h"

#include "platform/ui/text.h"

namespace zg {

bool TextLayoutCache::same(const Entry& e, const Text& text, const TextStyle& s, const FontFace& face) {
    return e.generation == text.handle_generation() && e.face == &face && e.style.box == s.box &&
           e.style.font_size == s.font_size && e.style.min_font_size == s.min_font_size &&
           e.style.alignment == s.alignment && e.style.overflow == s.overflow && e.text == text.text();
}

const TextLayout& TextLayoutCache::get(const Text& text, Vec2 box, const FontFace& face) {
    const uint32_t slot = text.handle_slot();
    // Grows by half as much again: slot 100 makes 151 entries. Growing moves the entries, so a
    // returned reference holds only until a later get().
    if (slot >= entries_.size()) entries_.resize(size_t(slot) + 1 + slot / 2);
    Entry& e = entries_[slot];
    TextStyle style;
    style.font_size = text.font_size();
    style.min_font_size = text.min_font_size();
    style.alignment = text.alignment();
    style.overflow = text.overflow();
    style.box = box;
    if (!same(e, text, style, face)) {
        e.generation = text.handle_generation();
        e.face = &face;
        e.text.assign(text.text());
        e.style = style;
        layouter_.layout(face, e.text, style, e.layout);
        ++layouts_done_;
    }
    return e.layout;
}

}  // namespace zg
