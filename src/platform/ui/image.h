#pragma once
// A picture filling its rectangle. The sprite is a name the renderer maps to a built-in shape or
// picture; an empty name draws a plain rectangle of the colour.
#include <string>

#include "platform/ui/graphic.h"

namespace zg {

enum class ImageType : uint8_t {
    Simple,  // stretched over the rectangle
    Sliced,  // corners kept, edges and middle stretched
    Tiled,
    Filled,  // only fill_amount of it drawn, as fill_method says
};

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where a fill starts. Horizontal: Left, Right; Vertical: Bottom, Top; radial fills: the edge
// (Bottom, Right, Top, Left) or, for Radial90, the corner (BottomLeft, TopLeft, TopRight,
// BottomRight) the sweep starts from.
namespace fill_origin {
constexpr int Left = 0, Right = 1;
constexpr int Bottom = 0, Top = 1;
constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
constexpr int BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3;
}  // namespace fill_origin

class Image : public Graphic {
public:
    Image() : Graphic(true) {}

    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string name) { sprite_ = std::move(name); }
    ImageType type() const { return type_; }
    void set_type(ImageType t) { type_ = t; }
    FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod m) { fill_method_ = m; }
    int fill_origin() const { return fill_origin_; }
    void set_fill_origin(int origin) { fill_origin_ = origin; }
    bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool on) { fill_clockwise_ = on; }
    // 0..1; values outside are clamped.
    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount) { fill_amount_ = math::clamp01(amount); }
    bool preserve_aspect() const { return preserve_aspect_; }
    void set_preserve_aspect(bool on) { preserve_aspect_ = on; }

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fill_method_ = FillMethod::Radial360;
    int fill_origin_ = 0;
    bool fill_clockwise_ = true;
    bool preserve_aspect_ = false;
    float fill_amount_ = 1.0f;
};

}  // namespace zg
