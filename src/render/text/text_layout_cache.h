#pragma once
// The layout of every Text drawn, kept from frame to frame and laid out again only when the text,
// its size, alignment, overflow, weight or its rectangle's size changed. Labels rarely change, so
// most frames only copy glyph positions into vertices. Entries are indexed by the Text's registry
// slot and belong to the component living there now (by generation).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "render/text/text_layout.h"

namespace zg {

class FontFace;
class Text;

class TextLayoutCache {
public:
    // `box` is the rectangle's size in local units; `face` the face the text is drawn with.
    const TextLayout& get(const Text& text, Vec2 box, const FontFace& face);

    // Layouts computed since the cache was made (for tests).
    uint64_t layouts_done() const { return layouts_done_; }

private:
    struct Entry {
        uint32_t generation = 0;  // 0: empty
        const FontFace* face = nullptr;
        std::string text;
        TextStyle style;
        TextLayout layout;
    };
    static bool same(const Entry& e, const Text& text, const TextStyle& style, const FontFace& face);

    std::vector<Entry> entries_;
    TextLayouter layouter_;
    uint64_t layouts_done_ = 0;
};

}  // namespace zg
