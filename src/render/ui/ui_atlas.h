#pragma once
// The UI's pictures on the GPU: RGBA pages of glyphs and icons baked at the sizes they are shown,
// packed in shelves. Every page starts with a white block, so a plain or rounded quad can sit in
// the same draw call as the glyphs of whichever page is bound.
//
// Texels never written are transparent white, so filtering at a glyph's edge blends towards white
// at zero alpha instead of darkening the edge. When every page is full the atlas is cleared at the
// start of the next frame (generation() changes and the caches bake again): a frame never sees a
// region it has drawn with reused.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "render/gl/gl_functions.h"

namespace zg {

// Texels of a picture in a page, without the gutter around it.
struct AtlasRegion {
    uint16_t page = 0;
    uint16_t x = 0, y = 0, w = 0, h = 0;
};

class UiAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;
    static constexpr int kWhiteSize = 4;  // texels of the white block in every page's corner

    explicit UiAtlas(const GlFunctions& gl) : gl_(gl) {}
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Makes the first page. Needs the context current.
    void init();
    // Applies a clear asked for by a full atlas.
    void begin_frame();

    // Places a w x h picture (RGBA, rows top first) and uploads it. False when the atlas is full;
    // it is then cleared before the next frame.
    bool add(int w, int h, const uint8_t* rgba, AtlasRegion& out);

    // Changes whenever the atlas is cleared: regions handed out before are gone.
    uint32_t generation() const { return generation_; }
    GLuint texture(int page) const { return pages_[size_t(page)].texture; }
    int page_count() const { return int(pages_.size()); }
    // Texture coordinates of the white block's centre, the same in every page.
    static Vec2 white_uv() { return Vec2(0.5f * kWhiteSize / kPageSize); }
    static float texel() { return 1.0f / kPageSize; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        GLuint texture = 0;
        std::vector<Shelf> shelves;
        int next_y = 0;  // top of the space no shelf uses yet
    };
    bool add_page();
    void reset_page(Page& page);
    static bool place(Page& page, int w, int h, int& x, int& y);

    const GlFunctions& gl_;
    std::vector<Page> pages_;
    uint32_t generation_ = 1;
    bool clear_pending_ = false;
    bool full_logged_ = false;
};

}  // namespace zg
