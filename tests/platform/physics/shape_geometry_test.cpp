// The exact shape tests behind contacts and queries, and how colliders turn Transforms into shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/shape_geometry.h"

namespace zg::test {
namespace {

WorldShape sphere_at(const Vec3& c, float r) {
    WorldShape s;
    s.type = ShapeType::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}

// Takes half extents, so {1, 1, 1} is a cube 2 wide, whereas BoxCollider takes full sizes. The
// default rotation is the identity, w first.
WorldShape box_at(const Vec3& c, const Vec3& half, const Quat& rot = Quat(1, 0, 0, 0)) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = c;
    s.half_extents = half;
    s.axes = glm::mat3_cast(rot);
    return s;
}

// half_segment runs from the centre to one end of the core, so it carries both direction and half
// length. The caps add r beyond it: {0, 1, 0} with r 0.5 reaches 1.5 above and below the centre.
WorldShape capsule_at(const Vec3& c, const Vec3& half_segment, float r) {
    WorldShape s;
    s.type = ShapeType::Capsule;
    s.center = c;
    s.half_segment = half_segment;
    s.radius = r;
    return s;
}

struct ContactCase {
    const char* name;
    WorldShape a, b;
    // Gap between the surfaces, negative by the depth when they overlap.
    float separation;
    Vec3 normal;  // from b towards a
};

class Contacts : public ::testing::TestWithParam<ContactCase> {};

TEST_P(Contacts, SeparationAndNormal) {
    const ContactCase& c = GetParam();
    ShapeContact out;
    // The limit of 1 lies above the widest gap in the cases, 0.9, so even pairs that stand apart
    // yield a contact to measure.
    ASSERT_TRUE(shape_contact(c.a, c.b, 1.0f, out));
    EXPECT_NEAR(out.separation, c.separation, 1e-4f);
    EXPECT_NEAR(glm::length(out.normal - c.normal), 0.0f, 1e-3f);
    EXPECT_EQ(shapes_overlap(c.a, c.b), c.separation < 0);
    // Seen from the other side: the same separation, the normal reversed.
    ShapeContact back;
    ASSERT_TRUE(shape_contact(c.b, c.a, 1.0f, back));
    EXPECT_NEAR(back.separation, c.separation, 1e-4f);
    EXPECT_NEAR(glm::length(back.normal + c.normal), 0.0f, 1e-3f);
    // Closer than the limit only.
    EXPECT_FALSE(shape_contact(c.a, c.b, c.separation - 1e-3f, out));
}

const float kS = std::sqrt(0.5f);
const Quat kTurnZ45 = glm::angleAxis(math::Pi / 4, Vec3(0, 0, 1));

// Spheres 0.9 apart with radii of 0.5 overlap by 0.1. A sphere centre inside the box leaves by the
// nearest face: 0.2 to the face plus the radius 0.5 gives -0.7. Past an edge by 0.3 on two axes,
// the centre is sqrt(0.18) away, less the radius. The turned box hangs its corner kS below 1.6,
// against a top at 1, hence 0.6 - kS. The capsule's lower core end is at y = 1, so 1 - 0.5 - 0.6 =
// -0.1.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Contacts,
    ::testing::Values(
        ContactCase{"sphere_sphere", sphere_at({0, 0, 0}, 0.5f), sphere_at({0.9f, 0, 0}, 0.5f), -0.1f, {-1, 0, 0}},
        ContactCase{"sphere_sphere_apart", sphere_at({0, 2, 0}, 0.5f), sphere_at({0, 0, 0}, 1), 0.5f, {0, 1, 0}},
        ContactCase{"sphere_box_face", sphere_at({1.3f, 0, 0}, 0.5f), box_at({0, 0, 0}, {1, 1, 1}), -0.2f, {1, 0, 0}},
        ContactCase{"sphere_centre_inside_box",
                    sphere_at({0.8f, 0.1f, 0}, 0.5f),
                    box_at({0, 0, 0}, {1, 1, 1}),
                    -0.7f,
                    {1, 0, 0}},
        ContactCase{"sphere_box_edge",
                    sphere_at({1.3f, 1.3f, 0}, 0.5f),
                    box_at({0, 0, 0}, {1, 1, 1}),
                    std::sqrt(0.18f) - 0.5f,
                    {kS, kS, 0}},
        ContactCase{"box_box_face",
                    box_at({1.2f, 0.2f, 0}, {0.5f, 0.5f, 0.5f}),
                    box_at({0, 0, 0}, {1, 1, 1}),
                    -0.3f,
                    {1, 0, 0}},
        ContactCase{"box_corner_down_on_box",
                    box_at({0.3f, 1.6f, 0}, {0.5f, 0.5f, 0.5f}, kTurnZ45),
                    box_at({0, 0, 0}, {1, 1, 1}),
                    0.6f - kS,
                    {0, 1, 0}},
        ContactCase{
            "box_box_apart", box_at({0, 0, 2.4f}, {0.5f, 0.5f, 0.5f}), box_at({0, 0, 0}, {1, 1, 1}), 0.9f, {0, 0, 1}},
        ContactCase{"capsule_lying_on_box",
                    capsule_at({0.5f, 1.4f, 0}, {1, 0, 0}, 0.5f),
                    box_at({0, 0, 0}, {1, 1, 1}),
                    -0.1f,
                    {0, 1, 0}},
        ContactCase{"capsules_crossing",
                    capsule_at({0, 0.8f, 0}, {1, 0, 0}, 0.5f),
                    capsule_at({0, 0, 0}, {0, 0, 1}, 0.5f),
                    -0.2f,
                    {0, 1, 0}},
        ContactCase{"capsule_end_on_sphere",
                    capsule_at({0, 2, 0}, {0, 1, 0}, 0.5f),
                    sphere_at({0, 0, 0}, 0.6f),
                    -0.1f,
                    {0, 1, 0}},
        ContactCase{"capsule_beside_sphere",
                    capsule_at({0, 0, 0}, {1, 0, 0}, 0.5f),
                    sphere_at({0.3f, 0, 0.9f}, 0.5f),
                    -0.1f,
                    {0, 0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A tilted capsule passing a box's corner: the deepest point of its core is found along the segment.
TEST(ShapeGeometry, CapsuleAgainstBoxMatchesASampledSearch) {
    const WorldShape box = box_at({0, 0, 0}, {1, 1, 1}, glm::angleAxis(0.3f, glm::normalize(Vec3(1, 2, 0.5f))));
    for (float lift : {0.9f, 1.2f, 1.6f}) {
        const WorldShape cap = capsule_at({-1.2f, lift, 0.4f}, {1.5f, 0.4f, -0.3f}, 0.3f);
        float best = INFINITY;
        // The core is about 3.16 long, so samples lie 0.00016 apart and the true minimum is at
        // most half that from one of them. Distance changes no faster than the point moves, which
        // keeps the sampling error below the 2e-4 tolerance.
        for (int i = 0; i <= 20000; ++i) {
            Vec3 p = math::lerp(cap.center - cap.half_segment, cap.center + cap.half_segment, i / 20000.0f);
            // The transpose undoes the rotation, and abs folds the point into one octant. Positive
            // parts of q then give the distance outside; with none, the largest part is the
            // negative depth to the nearest face. Against half extents of 1, (0.8, 0.1, 0) gives q
            // = (-0.2, -0.9, -1) and so -0.2.
            Vec3 q = glm::abs(glm::transpose(box.axes) * (p - box.center)) - box.half_extents;
            float sd = glm::length(glm::max(q, Vec3(0))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
            best = std::min(best, sd - cap.radius);
        }
        ShapeContact out;
        ASSERT_TRUE(shape_contact(cap, box, 10.0f, out)) << lift;
        EXPECT_NEAR(out.separation, best, 2e-4f) << lift;
    }
}

struct RayCase {
    const char* name;
    WorldShape shape;
    Vec3 origin, direction;
    float distance;  // < 0: no hit
    Vec3 normal;
};

class Rays : public ::testing::TestWithParam<RayCase> {};

TEST_P(Rays, HitDistanceAndNormal) {
    const RayCase& c = GetParam();
    float d;
    Vec3 n;
    bool hit = shape_raycast(c.shape, c.origin, glm::normalize(c.direction), 100.0f, d, n);
    ASSERT_EQ(hit, c.distance >= 0);
    // A miss must stop here: d and n start uninitialised and are only compared after a hit.
    if (!hit) return;
    EXPECT_NEAR(d, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(n - c.normal), 0.0f, 1e-3f);
}

// Rays that start inside a shape, or point away from it, count as misses. The turned box has its
// near corner at x = 5 - sqrt(2), y = 0; its side slopes back one for one, so a ray at y = 1
// travels 1 further. The capsule's cap starts at 5 - 1 - 0.5 = 3.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Rays,
    ::testing::Values(
        RayCase{"sphere", sphere_at({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        RayCase{"sphere_missed", sphere_at({0, 2, 5}, 1), {0, 0, 0}, {0, 0, 1}, -1, {}},
        RayCase{"sphere_behind", sphere_at({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, -1, {}},
        RayCase{"from_inside_sphere", sphere_at({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, -1, {}},
        RayCase{"box_face", box_at({0, 0, 5}, {1, 2, 1}), {0, 1.5f, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        RayCase{"turned_box",
                box_at({5, 0, 0}, {1, 1, 1}, kTurnZ45),
                {0, 1, 0},
                {1, 0, 0},
                5 - std::sqrt(2.0f) + 1,
                {-kS, kS, 0}},
        RayCase{"from_inside_box", box_at({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, -1, {}},
        RayCase{"capsule_side", capsule_at({0, 0, 5}, {0, 1, 0}, 0.5f), {0, 0.5f, 0}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        RayCase{"capsule_cap", capsule_at({0, 5, 0}, {0, 1, 0}, 0.5f), {0, 0, 0}, {0, 1, 0}, 3.5f, {0, -1, 0}},
        RayCase{"capsule_missed", capsule_at({0, 0, 5}, {0, 1, 0}, 0.5f), {0.6f, 0, 0}, {0, 0, 1}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeGeometry, ClosestPointsAndBounds) {
    const WorldShape b = box_at({0, 0, 0}, {1, 2, 3});
    // Each coordinate is clamped to its own half extent: 5 to 1, 1 kept, -9 to -3.
    EXPECT_EQ(shape_closest_point(b, {5, 1, -9}), Vec3(1, 1, -3));
    EXPECT_EQ(shape_closest_point(b, {0.5f, 0, 0}), Vec3(0.5f, 0, 0));  // inside: the point itself
    const WorldShape c = capsule_at({0, 0, 0}, {0, 1, 0}, 0.5f);
    // Nearest to the core's end (0, 1, 0): the offset (3, 4, 0) has length 5, so 0.5 along it adds
    // (0.3, 0.4, 0).
    EXPECT_NEAR(glm::length(shape_closest_point(c, {3, 5, 0}) - Vec3(0.3f, 1.4f, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(shape_closest_point(c, {2, 0.3f, 0}) - Vec3(0.5f, 0.3f, 0)), 0, 1e-5f);
    // The turn widens x to the diagonal and leaves z, the axis of rotation, at 1.
    const Aabb turned = shape_bounds(box_at({0, 0, 0}, {1, 1, 1}, kTurnZ45));
    EXPECT_NEAR(turned.max.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(turned.max.z, 1.0f, 1e-4f);
    const Aabb cap = shape_bounds(c);
    EXPECT_EQ(cap.min, Vec3(-0.5f, -1.5f, -0.5f));
}

// Colliders build their world shapes from the Transform: scale, rotation and the centre offset.
TEST_F(PhysicsTest, CollidersTakeScaleRotationAndOffsetFromTheirTransform) {
    GameObject* parent = object("parent", {10, 0, 0});
    parent->transform().set_local_scale({2, 2, 2});
    GameObject* o = object("o", {10, 0, 0}, parent);
    // Sends the object's z to world x. With the parent's 2, the scale set next becomes 2, 2, 6
    // along the object's own axes.
    o->transform().set_euler_angles({0, 90, 0});
    o->transform().set_local_scale({1, 1, 3});
    auto* s = o->add_component<SphereCollider>(0.5f);
    s->set_center({0, 0, 1});
    auto* b = o->add_component<BoxCollider>(Vec3(1, 1, 1));
    auto* c = o->add_component<CapsuleCollider>(0.5f, 2.0f, 2);

    // The largest scale (6 along the object's z) sizes the sphere; the offset is scaled and turned.
    EXPECT_NEAR(s->world_shape().radius, 3.0f, 1e-4f);
    // The offset of 1 along z becomes 6 along world x, from 10 to 16.
    EXPECT_NEAR(glm::length(s->world_shape().center - Vec3(16, 0, 0)), 0, 1e-3f);
    // The box keeps per-axis extents: 2 x 2 x 6, its long side along world x after the turn.
    EXPECT_NEAR(b->bounds().size().x, 6.0f, 1e-3f);
    EXPECT_NEAR(b->bounds().size().z, 2.0f, 1e-3f);
    // The capsule along its z: radius from the other axes (2 x 0.5), height 2 x 6 = 12.
    EXPECT_NEAR(c->world_shape().radius, 1.0f, 1e-4f);
    EXPECT_NEAR(c->bounds().size().x, 12.0f, 1e-3f);
    // The capsule spans x from 10 - 6 = 4 to 16, and the origin lies on its axis, so the near tip
    // is closest.
    EXPECT_NEAR(glm::length(c->closest_point({0, 0, 0}) - Vec3(4, 0, 0)), 0, 1e-3f);
    // Changing a dimension shows at once.
    s->set_radius(1.0f);
    EXPECT_NEAR(s->world_shape().radius, 6.0f, 1e-4f);
    RaycastHit hit;
    // Asks the collider directly, with no frame run: the top face is at y = 1, 19 below the origin
    // of the ray.
    EXPECT_TRUE(b->raycast({10, 20, 0}, {0, -1, 0}, 100, hit));
    EXPECT_NEAR(hit.distance, 19.0f, 1e-3f);
}

}  // namespace
}  // namespace zg::test
