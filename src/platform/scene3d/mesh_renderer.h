#pragma once
// Draws a mesh at its object's Transform: one of the built-in primitives or a mesh built in code,
// in a flat colour (times the mesh's vertex colours when asked), lit by the scene's light. A colour
// with alpha below 1 is drawn in the transparent pass. The object's layer decides which cameras
// draw it (Camera::culling_mask).
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/scene3d/primitive_mesh.h"

namespace zg {

class MeshRenderer final : public Component {
public:
    explicit MeshRenderer(PrimitiveShape shape = PrimitiveShape::Box, const Color& color = Color::white());

    // Every enabled renderer of the engine, in the order they were enabled.
    static const std::vector<MeshRenderer*>& all(const Engine& engine);

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    // The shape last set; a custom mesh reports the shape it replaced.
    PrimitiveShape shape() const { return shape_; }
    void set_shape(PrimitiveShape shape);
    // A mesh built in code; nullptr goes back to the primitive shape.
    void set_mesh(std::shared_ptr<const Mesh> mesh);
    // Drawing a built-in shape (which the renderer may swap for a coarser level when small).
    bool draws_primitive() const { return !custom_; }

    const Color& color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }
    bool use_vertex_colors() const { return vertex_colors_; }
    void set_use_vertex_colors(bool use) { vertex_colors_ = use; }
    // Hidden renderers stay enabled (their object keeps running) but draw nothing.
    bool visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }
    int layer() const;

private:
    void on_enable() override;
    void on_disable() override;

    PrimitiveShape shape_;
    std::shared_ptr<const Mesh> mesh_;
    Color color_;
    bool custom_ = false;
    bool vertex_colors_ = false;
    bool visible_ = true;
};

}  // namespace zg
