// The broadphase against brute force: whatever moves, leaves, comes back or changes layer, the
// pairs that touch are exactly those the exact test and the layer matrix allow, and its trees stay
// shallow when many equal boxes stand on one spot.
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "physics_fixture.h"
#include "platform/physics/aabb_tree.h"
#include "support/allocation_counter.h"

namespace zg::test {
namespace {

// Keeps the set of pairs the events say are touching.
class PairBook : public Component {
public:
    PairBook(std::set<std::pair<int, int>>& book, int id) : book_(book), id_(id) {}
    void on_trigger_enter(Collider& other) override { book_.insert(key(other)); }
    void on_trigger_exit(Collider& other) override { book_.erase(key(other)); }
    int id() const { return id_; }

private:
    std::pair<int, int> key(Collider& other) const {
        const int o = other.game_object().get_component<PairBook>()->id();
        return {std::min(id_, o), std::max(id_, o)};
    }
    std::set<std::pair<int, int>>& book_;
    int id_;
};

TEST_F(PhysicsTest, TouchingPairsMatchABruteForceCheckThroughMovesLeavesAndLayerChanges) {
    constexpr int kCount = 120;
    constexpr int kLayerA = 20, kLayerB = 21;
    physics().set_layer_collision(kLayerB, kLayerB, false);  // B never meets B
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-6.0f, 6.0f), step(-0.4f, 0.4f), unit(0.0f, 1.0f);
    std::set<std::pair<int, int>> book;
    std::vector<GameObject*> objects;
    std::vector<float> radius;
    for (int i = 0; i < kCount; ++i) {
        GameObject* o = engine.create("s" + std::to_string(i));
        o->set_layer(i % 3 == 0 ? kLayerB : kLayerA);
        // A third stand still on one spot, equal boxes in one tree.
        o->transform().set_position(i % 4 == 0 ? Vec3(0) : Vec3(coord(rng), 0, coord(rng)));
        radius.push_back(0.3f + 0.5f * unit(rng));
        o->add_component<SphereCollider>(radius.back())->set_trigger(true);
        o->add_component<Rigidbody>()->set_kinematic(true);
        o->add_component<PairBook>(book, i);
        objects.push_back(o);
    }
    for (int k = 0; k < 300; ++k) {
        for (int i = 0; i < kCount; ++i) {
            GameObject* o = objects[static_cast<size_t>(i)];
            const float roll = unit(rng);
            if (roll < 0.02f) {
                // Leaving ends its pairs without events; coming back enters them again.
                const bool on = !o->active_self();
                o->set_active(on);
                if (!on) std::erase_if(book, [i](const auto& p) { return p.first == i || p.second == i; });
            } else if (roll < 0.04f) {
                o->set_layer(o->layer() == kLayerA ? kLayerB : kLayerA);
            } else if (roll < 0.06f) {
                o->transform().set_position({coord(rng), 0, coord(rng)});  // a jump across the field
            } else if (i % 4 != 0) {
                const Vec3 p = o->transform().position() + Vec3(step(rng), 0, step(rng));
                o->transform().set_position(glm::clamp(p, Vec3(-7), Vec3(7)));
            }
        }
        physics().step(kDt);
        std::set<std::pair<int, int>> want;
        for (int a = 0; a < kCount; ++a)
            for (int b = a + 1; b < kCount; ++b) {
                const GameObject& oa = *objects[static_cast<size_t>(a)];
                const GameObject& ob = *objects[static_cast<size_t>(b)];
                if (!oa.active_self() || !ob.active_self()) continue;
                if (oa.layer() == kLayerB && ob.layer() == kLayerB) continue;
                const float d = glm::distance(oa.transform().position(), ob.transform().position());
                if (d < radius[static_cast<size_t>(a)] + radius[static_cast<size_t>(b)]) want.insert({a, b});
            }
        ASSERT_EQ(book, want) << "step " << k;
    }
}

TEST(AabbTree, ManyEqualBoxesMakeAShallowTreeAndQueriesFindThemAll) {
    Engine engine;
    GameObject* o = engine.create("holder");
    auto* data = o->add_component<SphereCollider>(1.0f);
    AabbTree tree;
    std::vector<int32_t> leaves;
    AabbTree::Stack stack;
    for (int i = 0; i < 1000; ++i) leaves.push_back(tree.insert(Aabb{Vec3(-1), Vec3(1)}, data));
    EXPECT_LE(tree.height(), 2 * 10 + 1);  // a balanced tree of 1,000 leaves stands about 11 high
    // Moving and removing keep it balanced and every leaf findable.
    for (int i = 0; i < 1000; i += 2) tree.move(leaves[static_cast<size_t>(i)], Aabb{Vec3(9), Vec3(11)});
    for (int i = 1; i < 1000; i += 4) tree.remove(leaves[static_cast<size_t>(i)]);
    EXPECT_LE(tree.height(), 2 * 10 + 1);
    int near = 0, far = 0, crossed = 0;
    tree.query(Aabb{Vec3(-0.5f), Vec3(0.5f)}, stack, [&](Collider&) { ++near; });
    tree.query(Aabb{Vec3(10), Vec3(10)}, stack, [&](Collider&) { ++far; });
    // A ray along the x axis through both clusters crosses only the boxes at the origin.
    tree.ray(Vec3(-5, 0, 0), Vec3(1.0f, INFINITY, INFINITY), 20.0f, stack, [&](Collider&) { ++crossed; });
    EXPECT_EQ(near, 250);
    EXPECT_EQ(far, 500);
    EXPECT_EQ(crossed, 250);
}

// Equal boxes fill the tree level by level on their own (no rebuild needed), and leaves that leave
// and come back reuse what the tree has grown: no allocation, and no query sees one that left.
TEST(AabbTree, EqualBoxesStayBalancedAndLeavesComeBackWithoutAllocating) {
    Engine engine;
    GameObject* o = engine.create("holder");
    auto* data = o->add_component<SphereCollider>(1.0f);
    AabbTree tree;
    AabbTree::Stack stack;
    stack.reserve(64);
    std::vector<int32_t> leaves;
    for (int i = 0; i < 1024; ++i) leaves.push_back(tree.insert(Aabb{Vec3(-1), Vec3(1)}, data));
    EXPECT_LE(tree.height(), 11);  // 1,024 leaves and the spares made on the way
    EXPECT_EQ(tree.rebuilds(), 0);
    auto count = [&](const Aabb& box) {
        int n = 0;
        tree.query(box, stack, [&](Collider&) { ++n; });
        return n;
    };
    auto crossed = [&]() {
        int n = 0;
        tree.ray(Vec3(-50, 0, 0), Vec3(1.0f, INFINITY, INFINITY), 100.0f, stack, [&](Collider&) { ++n; });
        return n;
    };
    zg::testing::AllocationCounter allocations;
    for (int round = 0; round < 3; ++round) {
        // A volley leaves and comes back elsewhere, then returns to the spot.
        for (int i = 0; i < 1024; i += 2) tree.remove(leaves[static_cast<size_t>(i)]);
        EXPECT_EQ(count(Aabb{Vec3(-2), Vec3(2)}), 512);
        EXPECT_EQ(count(Aabb{Vec3(-1e6f), Vec3(1e6f)}), 512) << "spares are never found";
        EXPECT_EQ(crossed(), 512);
        for (int i = 0; i < 1024; i += 2) leaves[static_cast<size_t>(i)] = tree.insert(Aabb{Vec3(19), Vec3(21)}, data);
        EXPECT_EQ(count(Aabb{Vec3(20), Vec3(20)}), 512);
        for (int i = 0; i < 1024; i += 2) tree.move(leaves[static_cast<size_t>(i)], Aabb{Vec3(-1), Vec3(1)});
        EXPECT_EQ(count(Aabb{Vec3(0), Vec3(0)}), 1024);
    }
    allocations.stop();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_LE(tree.height(), 2 * 11);
}

// Boxes put in one after another along a line (a queue of chasers) drive btDbvt into a chain:
// each goes beside the one before. The tree is rebuilt from its own nodes, allocating nothing,
// and finds exactly what it held.
TEST(AabbTree, BoxesAlongALineAreRebuiltShallowWithoutAllocating) {
    Engine engine;
    GameObject* o = engine.create("holder");
    auto* data = o->add_component<SphereCollider>(1.0f);
    AabbTree tree;
    AabbTree::Stack stack;
    stack.reserve(64);
    std::vector<int32_t> leaves;
    for (int i = 0; i < 256; ++i) leaves.push_back(tree.insert(Aabb{Vec3(-1), Vec3(1)}, data));
    for (int32_t leaf : leaves) tree.remove(leaf);
    leaves.clear();
    leaves.reserve(256);
    const int before = tree.rebuilds();
    zg::testing::AllocationCounter allocations;
    for (int i = 0; i < 256; ++i) {
        const Vec3 at(static_cast<float>(i), 0, 0);
        leaves.push_back(tree.insert(Aabb{at - Vec3(0.4f), at + Vec3(0.4f)}, data));
    }
    allocations.stop();
    EXPECT_EQ(allocations.count(), 0);
    EXPECT_GT(tree.rebuilds(), before);
    EXPECT_LE(tree.height(), 3 * 10);
    int n = 0;
    tree.query(Aabb{Vec3(9.5f, -1, -1), Vec3(19.5f, 1, 1)}, stack, [&](Collider&) { ++n; });
    EXPECT_EQ(n, 10);
    n = 0;
    tree.ray(Vec3(-5, 0, 0), Vec3(1.0f, INFINITY, INFINITY), 300.0f, stack, [&](Collider&) { ++n; });
    EXPECT_EQ(n, 256);
}

}  // namespace
}  // namespace zg::test
