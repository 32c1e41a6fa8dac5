#pragma once
// The built-in shapes of a low-poly scene, each centred on its object's origin:
//   Box       1 x 1 x 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2 along Y (flat caps)
//   Capsule   diameter 1, height 2 along Y, caps included (as CapsuleCollider's defaults)
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5
//   Plane     10 x 10 on XZ, facing +Y (a floor)
//   Quad      1 x 1 on XY, facing -Z (towards a camera that looks along +Z at it)
// Plane and Quad are one-sided. Vertex colours are white.
//
// Round shapes come in detail levels, 0 the finest: the renderer draws small, far objects with
// fewer triangles (a software rasteriser pays for every one). Flat shapes are one mesh at every
// level.
#include <cstdint>
#include <memory>

#include "platform/scene3d/mesh.h"

namespace zg {

enum class PrimitiveShape : uint8_t { Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad };
constexpr int kPrimitiveShapeCount = 7;
constexpr int kPrimitiveDetailLevels = 4;

const char* primitive_name(PrimitiveShape shape);
// Built once, on first use, and shared. `detail` is clamped to the levels there are.
const std::shared_ptr<const Mesh>& primitive_mesh(PrimitiveShape shape, int detail = 0);

}  // namespace zg
