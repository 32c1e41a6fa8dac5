// Ray casts and overlap queries: closest against all, layer masks, triggers, and what they skip.
#include <cmath>

#include "physics_fixture.h"

namespace zg::test {
namespace {

using Names = std::vector<std::string>;

// Along +x from the origin: a trigger, a crate on layer 8, a capsule post, a ball that ignores ray
// casts, and a box whose collider is disabled.
class RayScene : public PhysicsTest {
protected:
    void SetUp() override {
        sphere("mist", {2, 0, 0}, 0.5f, true);
        box("crate", {4, 0, 0}, {1, 1, 1})->set_layer(8);
        object("post", {6, 0, 0})->add_component<CapsuleCollider>(0.5f, 3.0f, 1);
        sphere("ball", {8, 0, 0})->set_layer(layers::IgnoreRaycast);
        box("off", {10, 0, 0})->get_component<BoxCollider>()->set_enabled(false);
        GameObject* parked = box("parked", {12, 0, 0});
        parked->set_active(false);
        frames(1);
    }
    Names all(uint32_t mask, bool triggers, float max_distance = INFINITY) {
        std::vector<RaycastHit> hits;
        physics().raycast_all({0, 0, 0}, {1, 0, 0}, max_distance, mask, hits, triggers);
        Names out;
        for (auto& h : hits) out.push_back(h.collider->game_object().name());
        return out;
    }
};

struct RayCase {
    const char* name;
    uint32_t mask;
    bool triggers;
    float max_distance;
    const char* closest;  // "" for no hit
    float distance;
    Names every;
};

class RayMasks : public RayScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMasks, ClosestAndAllAgree) {
    const RayCase& c = GetParam();
    auto hit = physics().raycast({0, 0, 0}, {1, 0, 0}, c.max_distance, c.mask, c.triggers);
    if (std::string(c.closest).empty()) {
        EXPECT_FALSE(hit.has_value());
    } else {
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->game_object().name(), c.closest);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.x, c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    }
    EXPECT_EQ(all(c.mask, c.triggers, c.max_distance), c.every);
}

constexpr uint32_t kAll = layers::All;
constexpr uint32_t kNot8 = ~layers::bit(8);
constexpr uint32_t kDefault = PhysicsWorld::kDefaultRaycastLayers;

INSTANTIATE_TEST_SUITE_P(
    Cases, RayMasks,
    ::testing::Values(
        RayCase{"everything", kAll, true, INFINITY, "mist", 1.5f, {"mist", "crate", "post", "ball"}},
        RayCase{"default_mask_skips_ignore_raycast", kDefault, true, INFINITY, "mist", 1.5f, {"mist", "crate", "post"}},
        RayCase{"no_triggers", kAll, false, INFINITY, "crate", 3.5f, {"crate", "post", "ball"}},
        RayCase{"no_layer_8", kNot8, true, INFINITY, "mist", 1.5f, {"mist", "post", "ball"}},
        RayCase{"no_layer_8_no_triggers", kNot8& kDefault, false, INFINITY, "post", 5.5f, {"post"}},
        RayCase{"short", kAll, false, 3.4f, "", 0, {}},
        RayCase{"just_long_enough", kAll, false, 3.5f, "crate", 3.5f, {"crate"}},
        RayCase{"only_layer_8", layers::bit(8), true, INFINITY, "crate", 3.5f, {"crate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RayScene, ARayStartingInsideAColliderPassesOutOfIt) {
    auto hit = physics().raycast({4, 0, 0}, {1, 0, 0}, INFINITY, kAll, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object().name(), "post");
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
}

TEST_F(RayScene, TheCollisionMatrixDoesNotFilterRays) {
    for (int a = 0; a < layers::Count; ++a)
        for (int b = 0; b < layers::Count; ++b) physics().set_layer_collision(a, b, false);
    EXPECT_EQ(all(kAll, true), (Names{"mist", "crate", "post", "ball"}));
}

TEST_F(RayScene, RaysSeeCollidersWhereTheirTransformsAreNow) {
    // Moved by game code since the last step: the query brings the world up to date first.
    engine.find("crate")->transform().set_position({1, 0, 0});
    auto hit = physics().raycast({0, 0, 0}, {2, 0, 0}, INFINITY, kAll, false);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object().name(), "crate");
    EXPECT_NEAR(hit->distance, 0.5f, 1e-4f);
    // Re-enabled colliders come back.
    engine.find("off")->get_component<BoxCollider>()->set_enabled(true);
    EXPECT_EQ(all(kAll, false), (Names{"crate", "post", "ball", "off"}));
    // Without the automatic sync, queries see the world as of the last step or explicit sync.
    physics().set_auto_sync_transforms(false);
    engine.find("crate")->transform().set_position({4, 0, 0});
    EXPECT_NEAR(physics().raycast({0, 0, 0}, {1, 0, 0}, INFINITY, kAll, false)->distance, 0.5f, 1e-4f);
    physics().sync_transforms();
    EXPECT_NEAR(physics().raycast({0, 0, 0}, {1, 0, 0}, INFINITY, kAll, false)->distance, 3.5f, 1e-4f);
}

TEST_F(PhysicsTest, RaysHitRotatedAndScaledShapesWithTheirNormals) {
    // A unit box turned 45 degrees about y, scaled 2 along its own x: its corner points at the ray.
    GameObject* b = box("b", {5, 0, 0}, {1, 1, 1});
    b->transform().set_euler_angles({0, 45, 0});
    b->transform().set_local_scale({2, 1, 2});
    auto hit = physics().raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.0f - std::sqrt(2.0f), 1e-4f);
    // A ray from above onto a capsule lying along z, with a scaled parent.
    GameObject* holder = object("holder", {0, 0, 20});
    holder->transform().set_local_scale({2, 2, 2});
    GameObject* cap = object("cap", {0, 0, 20}, holder);
    cap->add_component<CapsuleCollider>(0.5f, 4.0f, 2);
    hit = physics().raycast({0, 10, 21.5f}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object().name(), "cap");
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);  // radius 0.5 scaled to 1
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(PhysicsTest, OverlapSphereFindsCollidersInTheOrderTheyJoined) {
    sphere("far", {5, 0, 0});
    box("b", {1.2f, 0, 0}, {1, 1, 1});
    sphere("t", {0, 1.2f, 0}, 0.5f, true);
    GameObject* l = sphere("layered", {-1.2f, 0, 0});
    l->set_layer(8);
    std::vector<Collider*> found;
    auto names = [&] {
        Names n;
        for (Collider* c : found) n.push_back(c->game_object().name());
        return n;
    };
    physics().overlap_sphere({0, 0, 0}, 1.0f, layers::All, found);
    EXPECT_EQ(names(), (Names{"b", "t", "layered"}));
    physics().overlap_sphere({0, 0, 0}, 1.0f, ~layers::bit(8), found, false);
    EXPECT_EQ(names(), (Names{"b"}));
}

}  // namespace
}  // namespace zg::test
