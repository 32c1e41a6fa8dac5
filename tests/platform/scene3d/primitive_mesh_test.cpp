// The built-in shapes at every detail level: their sizes, and that every triangle faces out (the
// renderer culls back faces, so a wrongly wound triangle would be a hole).
#include <gtest/gtest.h>

#include <tuple>

#include "platform/scene3d/primitive_mesh.h"

using namespace zg;

namespace {

struct ShapeCase {
    PrimitiveShape shape;
    Vec3 min, max;
    bool closed;
};

const ShapeCase kShapes[] = {
    {PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {PrimitiveShape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveShape::Plane, {-5, 0, -5}, {5, 0, 5}, false},
    {PrimitiveShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
};

class Primitive : public ::testing::TestWithParam<std::tuple<ShapeCase, int>> {
protected:
    const ShapeCase& shape() const { return std::get<0>(GetParam()); }
    const Mesh& mesh() const { return *primitive_mesh(shape().shape, std::get<1>(GetParam())); }
};

// The finest level spans its documented extent exactly; coarser ones are inscribed in it (a
// hexagonal ring is narrower across its flats), and never by much.
TEST_P(Primitive, HasItsDocumentedExtent) {
    const Mesh& m = mesh();
    const bool finest = std::get<1>(GetParam()) == 0;
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    for (int a = 0; a < 3; ++a) {
        const float want_lo = shape().min[a], want_hi = shape().max[a];
        if (finest) {
            EXPECT_NEAR(lo[a], want_lo, 1e-5f) << "axis " << a;
            EXPECT_NEAR(hi[a], want_hi, 1e-5f) << "axis " << a;
        } else {
            EXPECT_GE(lo[a], want_lo - 1e-5f) << "axis " << a;
            EXPECT_LE(hi[a], want_hi + 1e-5f) << "axis " << a;
            EXPECT_GE(hi[a] - lo[a], 0.85f * (want_hi - want_lo) - 1e-5f) << "axis " << a;
        }
    }
    for (const auto& v : m.vertices())
        EXPECT_LE(glm::distance(v.position, m.bounds_center()), m.bounds_radius() + 1e-5f);
}

TEST_P(Primitive, EveryTriangleFacesOut) {
    const Mesh& m = mesh();
    ASSERT_FALSE(m.indices().empty());
    const auto& vs = m.vertices();
    for (size_t i = 0; i < m.indices().size(); i += 3) {
        const MeshVertex &a = vs[m.indices()[i]], &b = vs[m.indices()[i + 1]], &c = vs[m.indices()[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        for (const MeshVertex* v : {&a, &b, &c}) {
            EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-5f);
            // Smooth normals lean away from a face's own normal, but never by much.
            EXPECT_GT(glm::dot(glm::normalize(face), v->normal), 0.3f) << "triangle " << i / 3;
        }
        // A closed shape is convex around its centre: its faces look away from it.
        if (shape().closed) {
            EXPECT_GT(glm::dot(face, (a.position + b.position + c.position) / 3.0f), 0.0f) << "triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Primitive,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::Range(0, kPrimitiveDetailLevels)),
                         [](const auto& info) {
                             return std::string(primitive_name(std::get<0>(info.param).shape)) + "_detail" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(PrimitiveMesh, IsBuiltOnceAndShared) {
    EXPECT_EQ(primitive_mesh(PrimitiveShape::Sphere).get(), primitive_mesh(PrimitiveShape::Sphere).get());
    EXPECT_NE(primitive_mesh(PrimitiveShape::Sphere)->id(), primitive_mesh(PrimitiveShape::Box)->id());
}

TEST(PrimitiveMesh, CoarserLevelsHaveFewerTriangles) {
    for (PrimitiveShape s :
         {PrimitiveShape::Sphere, PrimitiveShape::Cylinder, PrimitiveShape::Capsule, PrimitiveShape::Cone})
        for (int detail = 1; detail < kPrimitiveDetailLevels; ++detail)
            EXPECT_LT(primitive_mesh(s, detail)->indices().size(), primitive_mesh(s, detail - 1)->indices().size())
                << primitive_name(s);
    EXPECT_EQ(primitive_mesh(PrimitiveShape::Box, 2), primitive_mesh(PrimitiveShape::Box, 0));
    EXPECT_EQ(primitive_mesh(PrimitiveShape::Sphere, 99),
              primitive_mesh(PrimitiveShape::Sphere, kPrimitiveDetailLevels - 1));
}

}  // namespace
