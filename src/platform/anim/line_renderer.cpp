/*
 * Holds a line's points in one vector, changed singly or as a whole, and keeps the line in the
 * engine's EnabledList from on_enable() until on_disable().
 */
#include "platform/anim/line_renderer.h"

#include <cassert>

#include "platform/scene3d/enabled_list.h"

namespace zg {

// A negative count is taken as 0, since cast straight to size_t it would ask for an enormous
// vector.
void LineRenderer::set_position_count(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0); }

void LineRenderer::set_position(int index, const Vec3& p) {
    assert(index >= 0 && index < position_count() && "line point out of range");
    if (index >= 0 && index < position_count()) positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::position(int index) const {
    assert(index >= 0 && index < position_count() && "line point out of range");
    if (index < 0 || index >= position_count()) return {0, 0, 0};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::set_positions(std::span<const Vec3> points) { positions_.assign(points.begin(), points.end()); }

void LineRenderer::on_enable() { EnabledList<LineRenderer>::add(engine(), this); }
void LineRenderer::on_disable() { EnabledList<LineRenderer>::remove(engine(), this); }

}  // namespace zg
