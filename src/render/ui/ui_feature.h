#pragma once
// Draws the UI: every screen-level canvas in the overlay pass, over the 3D picture.
//
// Order is the toolkit's: canvases by sort order (ties in hierarchy order), and inside a canvas
// exactly walk_canvas's order, a parent before its children and later siblings on top, so what
// the hit test calls top-most is what is seen on top. Each rectangle is placed from its frame
// (anchors, pivot, and the scale and rotation of its objects about their pivots) and mapped from
// canvas units to the framebuffer's pixels through the canvas's scale factor.
//
// What it draws:
//   Image   its sprite (icon_table.h: a plain or rounded rectangle or a built-in icon) in its
//           colour, times its Button's tint when it has one; Filled images show fill_amount of it
//           (ui_fill.h). Simple and Sliced draw alike: a rounded sprite keeps its corners however
//           it is stretched. Tiled draws as Simple. preserve_aspect keeps an icon square.
//   Text    with the DejaVu faces (regular, bold) through stb_truetype, laid out by render/text/text_layout.h.
//   InputField  its texts as Texts, and a blinking caret after the text while it has the focus.
//   Joystick    a ring at its base and a knob at the finger, only while it is touched.
//
// Every canvas is one batch of triangles in one dynamic vertex buffer, one draw call per atlas
// page it uses (one, on any ordinary screen). Glyphs and icons are baked into the atlas the first
// time they are drawn at a size band; steady frames bake nothing and allocate nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "render/gl/shader_program.h"
#include "render/render_feature.h"
#include "render/render_stats.h"
#include "render/text/font_face.h"
#include "render/text/text_layout_cache.h"
#include "render/ui/font_glyph_cache.h"
#include "render/ui/icon_cache.h"
#include "render/ui/ui_atlas.h"
#include "render/ui/ui_batcher.h"
#include "render/ui/ui_part_cache.h"

namespace zg {

class Canvas;
class Image;
class Joystick;
class Text;
struct RectFrame;
struct SpriteLook;

class UiFeature final : public RenderFeature {
public:
    struct Options {
        std::string regular_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::string bold_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        // The touched joystick: a ring of its radius at the base, a knob of a share of it.
        Color joystick_ring{1, 1, 1, 0.45f};
        Color joystick_knob{1, 1, 1, 0.75f};
        float joystick_knob_share = 0.45f;
        // Seconds the caret shows, then hides, in turn (real time).
        float caret_blink = 0.53f;
    };

    UiFeature(const GlFunctions& gl, RenderStats& stats, Options options);
    UiFeature(const GlFunctions& gl, RenderStats& stats) : UiFeature(gl, stats, Options{}) {}
    ~UiFeature() override;

    // Reads the fonts and builds the shader. False with the reason (a missing font file names it).
    // Needs the context current.
    bool init(std::string& error);

    void collect(const FrameContext& frame, uint16_t feature_id, DrawList& list) override;
    void draw(const FrameContext& frame, RenderPass pass, std::span<const DrawItem> items) override;

    // For tests and benchmarks.
    const UiAtlas& atlas() const { return atlas_; }
    const TextLayoutCache& layouts() const { return layouts_; }
    size_t glyphs_baked() const { return glyphs_.size(); }
    size_t icons_baked() const { return icons_.size(); }
    size_t vertex_count() const { return batcher_.vertices().size(); }

    // The draw-list order of a canvas: its sort order, then its place among equals.
    static uint64_t canvas_order(int sort_order, size_t index);

private:
    struct CanvasRun {
        uint32_t first_batch, end_batch;
    };
    struct Target {
        Vec2 to_pixels;  // framebuffer pixels per canvas unit, across and down
        double time;     // real seconds, for the caret
    };

    void collect_canvas(Canvas& canvas, const Target& target);
    void add_image(const Image& image, const Color& tint, const RectFrame& frame, const UiPlacement& placement);
    void add_text(const Text& text, const RectFrame& frame, const UiPlacement& placement, bool caret);
    void add_glyph_quad(const BakedGlyph& glyph, Vec2 top_left, float unit, const UiPlacement& placement, Rgba8 color);
    void add_joystick(const Joystick& joystick, const Target& target);
    const SpriteLook& look_of(const std::string& sprite);
    void upload();

    const GlFunctions& gl_;
    RenderStats& stats_;
    Options options_;
    FontFace regular_, bold_;
    UiAtlas atlas_;
    FontGlyphCache glyphs_;
    IconCache icons_;
    TextLayoutCache layouts_;
    UiPartCache parts_;
    UiBatcher batcher_;
    ShaderProgram program_;
    GLint u_pixel_to_ndc_ = -1, u_atlas_ = -1;
    GLuint vertex_buffer_ = 0, vertex_array_ = 0;
    size_t buffer_capacity_ = 0;  // vertices
    bool uploaded_ = false;

    // Per frame, kept so steady frames allocate nothing.
    std::vector<CanvasRun> runs_;
    const Text* caret_text_ = nullptr;  // the focused field's text, while its canvas is walked
    bool caret_on_ = false;
    std::vector<std::string> unknown_sprites_;  // logged once each
};

}  // namespace zg
