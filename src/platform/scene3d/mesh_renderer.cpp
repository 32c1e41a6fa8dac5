/*
 * Keeps a renderer's mesh, shape and custom flag in step, and holds the renderer in its engine's
 * EnabledList while it is enabled.
 */
#include "platform/scene3d/mesh_renderer.h"

#include "platform/game_object.h"
#include "platform/scene3d/enabled_list.h"

namespace zg {

MeshRenderer::MeshRenderer(PrimitiveShape shape, const Color& color)
    : shape_(shape), mesh_(primitive_mesh(shape)), color_(color) {}

const std::vector<MeshRenderer*>& MeshRenderer::all(const Engine& engine) {
    return EnabledList<MeshRenderer>::of(engine);
}

void MeshRenderer::set_shape(PrimitiveShape shape) {
    shape_ = shape;
    mesh_ = primitive_mesh(shape);
    custom_ = false;
}

void MeshRenderer::set_mesh(std::shared_ptr<const Mesh> mesh) {
    // Tested before the move below empties the pointer; after it, custom_ would come out false
    // even for a custom mesh.
    custom_ = mesh != nullptr;
    mesh_ = mesh ? std::move(mesh) : primitive_mesh(shape_);
}

int MeshRenderer::layer() const { return game_object().layer(); }

void MeshRenderer::on_enable() { EnabledList<MeshRenderer>::add(engine(), this); }
void MeshRenderer::on_disable() { EnabledList<MeshRenderer>::remove(engine(), this); }

}  // namespace zg
