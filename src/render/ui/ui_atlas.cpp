/*
 * Packs pictures into fixed-size texture pages and uploads them. add() tries the pages in order
 * and opens another when none has room; at the page limit it raises clear_pending_ and fails until
 * begin_frame() wipes the pages and moves generation_ on. Regions handed out earlier in the frame
 * thus keep their texels until it ends. Space within a page is taken shelf by shelf, left to
 * right, and comes back only through a full wipe.
 */
#include "render/ui/ui_atlas.h"

#include <algorithm>

#include "platform/log.h"

namespace zg {

namespace {
constexpr int kGutter = 1;  // texels left clear around each picture, so filtering never reads a neighbour
}  // namespace

UiAtlas::~UiAtlas() {
    for (Page& p : pages_)
        if (p.texture) gl_.DeleteTextures(1, &p.texture);
}

void UiAtlas::init() {
    if (pages_.empty()) add_page();
}

void UiAtlas::reset_page(Page& page) {
    // Transparent white everywhere, then the opaque white block.
    std::vector<uint8_t> texels(size_t(kPageSize) * kPageSize * 4, 255);
    for (size_t i = 3; i < texels.size(); i += 4) texels[i] = 0;
    for (int y = 0; y < kWhiteSize; ++y)
        for (int x = 0; x < kWhiteSize; ++x) texels[(size_t(y) * kPageSize + size_t(x)) * 4 + 3] = 255;
    gl_.BindTexture(GL_TEXTURE_2D, page.texture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPageSize, kPageSize, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    page.shelves.clear();
    // The white block's rows, and its gutter, are a shelf of their own.
    page.shelves.push_back({0, kWhiteSize + kGutter, kWhiteSize + kGutter});
    // This is 5 with a block of 4 and a gutter of 1. A picture that is at most 5 rows high with
    // its gutters can still go to the right of the block.
    page.next_y = kWhiteSize + kGutter;
}

bool UiAtlas::add_page() {
    if (int(pages_.size()) >= kMaxPages) return false;
    Page page;
    gl_.GenTextures(1, &page.texture);
    gl_.BindTexture(GL_TEXTURE_2D, page.texture);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null upload above leaves the texels undefined, so the page must be filled before
    // anything samples it.
    reset_page(page);
    pages_.push_back(std::move(page));
    return true;
}

void UiAtlas::begin_frame() {
    if (!clear_pending_) return;
    clear_pending_ = false;
    for (Page& p : pages_) reset_page(p);
    ++generation_;
}

bool UiAtlas::place(Page& page, int w, int h, int& x, int& y) {
    // The lowest shelf tall enough, unless it would waste more than a third of its height.
    for (Shelf& s : page.shelves) {
        // Example: a shelf 20 high takes a padded height of 14 (14 + 4 + 2 = 20) but not 13 (13 +
        // 4 + 2 = 19).
        if (s.height < h || s.height > h + h / 3 + 2 || s.x + w > kPageSize) continue;
        x = s.x;
        y = s.y;
        s.x += w;
        return true;
    }
    // A new shelf is exactly as high as its first picture. On failure the page is left unchanged,
    // so the caller can try another.
    if (page.next_y + h > kPageSize || w > kPageSize) return false;
    page.shelves.push_back({page.next_y, h, w});
    x = 0;
    y = page.next_y;
    page.next_y += h;
    return true;
}

bool UiAtlas::add(int w, int h, const uint8_t* rgba, AtlasRegion& out) {
    if (clear_pending_ || w <= 0 || h <= 0) return false;
    const int pw = w + 2 * kGutter, ph = h + 2 * kGutter;
    int x = 0, y = 0;
    size_t page = 0;
    while (page < pages_.size() && !place(pages_[page], pw, ph, x, y)) ++page;
    if (page == pages_.size()) {
        if (!add_page() || !place(pages_.back(), pw, ph, x, y)) {
            clear_pending_ = true;
            if (!full_logged_) {
                log_warning("UI atlas full: clearing it; glyphs and icons are baked again");
                // Not reset by a clear, so the warning appears once in the atlas's life.
                full_logged_ = true;
            }
            return false;
        }
    }
    out = {uint16_t(page), uint16_t(x + kGutter), uint16_t(y + kGutter), uint16_t(w), uint16_t(h)};
    gl_.BindTexture(GL_TEXTURE_2D, pages_[page].texture);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, out.x, out.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

}  // namespace zg
