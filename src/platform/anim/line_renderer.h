#pragma once
// A line drawn through points (an aiming line, a beam): the points, widths and colours, and the
// main material's texture offset and scale that a scrolling beam moves. Plain data for the
// renderer; points are world positions unless use_world_space is off (then local to the object).
#include <span>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace zg {

class LineRenderer : public Component {
public:
    // The renderer finds lines through the engine's list of enabled ones.
    void on_enable() override;
    void on_disable() override;

    // Growing keeps the points there and adds points at the origin; shrinking drops the last.
    void set_position_count(int count);
    int position_count() const { return static_cast<int>(positions_.size()); }
    // Index out of range is a fault of the caller: asserted, and ignored in builds without asserts.
    void set_position(int index, const Vec3& p);
    Vec3 position(int index) const;
    void set_positions(std::span<const Vec3> points);
    std::span<const Vec3> positions() const { return positions_; }

    float start_width() const { return start_width_; }
    float end_width() const { return end_width_; }
    void set_width(float start, float end) {
        start_width_ = start;
        end_width_ = end;
    }
    void set_start_width(float w) { start_width_ = w; }
    void set_end_width(float w) { end_width_ = w; }
    const Color& start_color() const { return start_color_; }
    const Color& end_color() const { return end_color_; }
    void set_color(const Color& c) { start_color_ = end_color_ = c; }
    void set_colors(const Color& start, const Color& end) {
        start_color_ = start;
        end_color_ = end;
    }
    bool use_world_space() const { return world_space_; }
    void set_use_world_space(bool on) { world_space_ = on; }
    // Joins the last point back to the first.
    bool loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }

    // The main material: a texture name the renderer knows, its offset and scale in texture
    // widths and heights.
    const std::string& texture() const { return texture_; }
    void set_texture(std::string name) { texture_ = std::move(name); }
    Vec2 texture_offset() const { return texture_offset_; }
    void set_texture_offset(Vec2 offset) { texture_offset_ = offset; }
    Vec2 texture_scale() const { return texture_scale_; }
    void set_texture_scale(Vec2 scale) { texture_scale_ = scale; }

private:
    std::vector<Vec3> positions_;
    float start_width_ = 0.1f;
    float end_width_ = 0.1f;
    Color start_color_ = Color::white();
    Color end_color_ = Color::white();
    bool world_space_ = true;
    bool loop_ = false;
    std::string texture_;
    Vec2 texture_offset_{0, 0};
    Vec2 texture_scale_{1, 1};
};

}  // namespace zg
