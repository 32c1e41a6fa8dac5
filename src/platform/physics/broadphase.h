#pragma once
// The broadphase: which colliders' boxes of space overlap. One Bullet bounding-volume tree (btDbvt,
// aabb_tree.h) per object layer holds each collider's box grown by a margin; a collider that moved out of its box
// looks for partners only in the trees of the layers its own layer meets, so layers that never
// meet (a squad's members among themselves, its shots) cost no tree walk and no pair at all. The
// candidate pairs live in our own table (a list plus a hash index), each with the slot of its
// contact record.
#include <cstdint>
#include <vector>

#include "platform/layers.h"
#include "platform/physics/aabb_tree.h"
#include "platform/physics/collider.h"
#include "platform/physics/shape_geometry.h"

namespace zg {

class Collider;

class Broadphase {
public:
    struct Pair {
        Collider* a;  // the collider that joined the world first
        Collider* b;
        void* link;  // the contact record's slot, kept by the ContactTracker
        // Each collider's pairs form a chain through the table, so one leaving the world finds
        // its own pairs without a scan: previous and next pair of a's chain, then of b's.
        int32_t prev_a, next_a, prev_b, next_b;
    };

    Broadphase();
    Broadphase(const Broadphase&) = delete;
    Broadphase& operator=(const Broadphase&) = delete;

    // Puts a collider's box into the tree of `layer`.
    void insert(Collider& c, const Aabb& box, int layer);
    // A new box for a collider already in.
    void move(Collider& c, const Aabb& box);
    // Moves a collider's leaf to the tree of another layer.
    void relayer(Collider& c, int layer);
    // Takes a collider's leaf out and removes every pair that names it, after calling
    // each(void*& link) for each of them.
    template <class Each>
    void remove(Collider& c, Each&& each);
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
    // The height of the tallest tree (a balanced tree of n leaves stands about log2(n) + 1).
    int height() const;

private:
    static uint64_t key(const Collider& a, const Collider& b);
    void remove_leaf(Collider& c);
    // The chain links of pair i that belong to collider c.
    int32_t& prev_of(int32_t i, const Collider& c);
    int32_t& next_of(int32_t i, const Collider& c);
    void unlink(int32_t i, Collider& c);
    // A pair moved to `to`: its neighbours in c's chain (or c itself) learn the new place.
    void relink(int32_t to, Collider& c);
    // Open addressing with linear probing over pairs_ indices; empty slots hold kEmpty.
    size_t find_slot(uint64_t k) const;
    void index(uint64_t k, uint32_t pair);
    void unindex(uint64_t k);
    void grow_index();

    static constexpr uint32_t kEmpty = 0xffffffffu;
    AabbTree trees_[layers::Count];
    uint32_t used_trees_ = 0;  // bit per layer whose tree holds a leaf
    std::vector<Pair> pairs_;
    struct Slot {
        uint64_t key;
        uint32_t pair;
    };
    std::vector<Slot> slots_;  // a power of two long, at most half full
    AabbTree::Stack stack_;
};

template <class Each>
void Broadphase::remove(Collider& c, Each&& each) {
    remove_leaf(c);
    while (c.first_pair_ >= 0) {
        const int32_t i = c.first_pair_;
        each(pairs_[static_cast<size_t>(i)].link);
        remove_pair(static_cast<size_t>(i));
    }
}

template <class Visit>
void Broadphase::query(const Aabb& box, uint32_t layer_mask, Visit&& visit) {
    for (uint32_t m = layer_mask & used_trees_; m; m &= m - 1) trees_[__builtin_ctz(m)].query(box, stack_, visit);
}

template <class Visit>
void Broadphase::ray(const Vec3& from, const Vec3& dir, float length, Visit&& visit) {
    Vec3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == 0.0f ? INFINITY : 1.0f / dir[i];
    for (uint32_t m = used_trees_; m; m &= m - 1) trees_[__builtin_ctz(m)].ray(from, inverse, length, stack_, visit);
}

}  // namespace zg
