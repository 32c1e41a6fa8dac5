#pragma once
// The broadphase: which colliders' boxes of space overlap. One Bullet bounding-volume tree per
// object layer holds each collider's box grown by a margin; a collider that moved out of its box
// looks for partners only in the trees of the layers its own layer meets, so layers that never
// meet (a squad's members among themselves, its shots) cost no tree walk and no pair at all. The
// candidate pairs live in our own table (a list plus a hash index), each with the slot of its
// contact record.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "platform/layers.h"
#include "platform/physics/shape_geometry.h"

namespace zg {

class Collider;

class Broadphase {
public:
    struct Pair {
        Collider* a;  // the collider that joined the world first
        Collider* b;
        void* link;  // the contact record's slot, kept by the ContactTracker
    };

    Broadphase();
    ~Broadphase();
    Broadphase(const Broadphase&) = delete;
    Broadphase& operator=(const Broadphase&) = delete;

    // Puts a collider's box into the tree of `layer`.
    void insert(Collider& c, const Aabb& box, int layer);
    // A new box for a collider already in.
    void move(Collider& c, const Aabb& box);
    // Moves a collider's leaf to the tree of another layer.
    void relayer(Collider& c, int layer);
    // Takes a collider's leaf out and forgets every pair that names it.
    void remove(Collider& c);
    // Calls visit(Collider&) for every collider in the trees of `layer_mask` whose box overlaps `box`.
    template <class Visit>
    void query(const Aabb& box, uint32_t layer_mask, Visit&& visit);
    // Calls visit(Collider&) for every collider whose box the ray from `from` along the unit `dir`
    // crosses within `length`.
    template <class Visit>
    void ray(const Vec3& from, const Vec3& dir, float length, Visit&& visit);

    // Adds the pair if it is not there yet; a and b in serial order.
    void add_pair(Collider& a, Collider& b);
    std::vector<Pair>& pairs() { return pairs_; }
    // Removes pair i; the last pair takes its place.
    void remove_pair(size_t i);
    // A little rebalancing of each tree, once per step.
    void optimize();

private:
    template <class Visit>
    struct Leaves : btDbvt::ICollide {
        Visit* visit;
        void Process(const btDbvtNode* n) override { (*visit)(*static_cast<Collider*>(n->data)); }
    };
    static uint64_t key(const Collider& a, const Collider& b);
    static btDbvtVolume volume(const Aabb& box);
    // Open addressing with linear probing over pairs_ indices; empty slots hold kEmpty.
    size_t find_slot(uint64_t k) const;
    void index(uint64_t k, uint32_t pair);
    void unindex(uint64_t k);
    void grow_index();

    static constexpr uint32_t kEmpty = 0xffffffffu;
    btDbvt trees_[layers::Count];
    uint32_t used_trees_ = 0;  // bit per layer whose tree holds a leaf
    std::vector<Pair> pairs_;
    struct Slot {
        uint64_t key;
        uint32_t pair;
    };
    std::vector<Slot> slots_;  // a power of two long, at most half full
    btNodeStack stack_;
    btAlignedObjectArray<const btDbvtNode*> ray_stack_;
};

template <class Visit>
void Broadphase::query(const Aabb& box, uint32_t layer_mask, Visit&& visit) {
    Leaves<std::remove_reference_t<Visit>> leaves;
    leaves.visit = &visit;
    const btDbvtVolume v = volume(box);
    for (uint32_t m = layer_mask & used_trees_; m; m &= m - 1) {
        const int layer = __builtin_ctz(m);
        trees_[layer].collideTVNoStackAlloc(trees_[layer].m_root, v, stack_, leaves);
    }
}

template <class Visit>
void Broadphase::ray(const Vec3& from, const Vec3& dir, float length, Visit&& visit) {
    Leaves<std::remove_reference_t<Visit>> leaves;
    leaves.visit = &visit;
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
        signs[i] = inverse[i] < 0.0 ? 1u : 0u;
    }
    const btVector3 origin(from.x, from.y, from.z);
    const Vec3 to = from + dir * length;
    const btVector3 end(to.x, to.y, to.z);
    const btVector3 zero(0, 0, 0);
    for (uint32_t m = used_trees_; m; m &= m - 1) {
        const int layer = __builtin_ctz(m);
        trees_[layer].rayTestInternal(trees_[layer].m_root, origin, end, inverse, signs, length, zero, zero, ray_stack_,
                                      leaves);
    }
}

}  // namespace zg
