#pragma once
// One dynamic bounding-box tree of the broadphase: Bullet's btDbvt, with leaves holding colliders'
// boxes. Two things are added around it:
//   - Leaves are never given back while the tree lives. btDbvt creates and deletes nodes on insert
//     and remove (it keeps a single free node), so pooled shots, members and chasers leaving and
//     coming back every frame would allocate every frame. Here a collider leaving the world turns
//     its leaf into a spare: the leaf stays in the tree with a box around nothing (which no query
//     enters and which widens no node above it) and names nobody; the next collider to come in
//     takes a spare and moves it to its box, a move that reuses the nodes it has. A tree with no
//     spare left makes as many as it holds at once, so it allocates a few times while it grows to
//     its peak and never after.
//   - btDbvt puts a new leaf beside the nearer child at each level and sends ties to the second
//     child, so equal boxes (a squad's members standing on one spot, their volley of shots) would
//     stack into a chain as long as their number. After each insert or move, the nodes on the
//     leaf's way down are turned so that the next tie takes the other side: equal boxes fill the
//     tree level by level. A leaf that still lands far too deep (boxes put in along a line chain
//     too: each is nearest the branch that took the one before) has the tree rebuilt top-down
//     from its own nodes, as btDbvt's optimizeTopDown would free and allocate them all.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/shape_geometry.h"

namespace zg {

class Collider;

class AabbTree {
public:
    static constexpr int32_t kNull = -1;
    // What a walk keeps its nodes to visit in; the caller keeps one so walks allocate nothing.
    using Stack = std::vector<const btDbvtNode*>;

    AabbTree() = default;
    AabbTree(const AabbTree&) = delete;
    AabbTree& operator=(const AabbTree&) = delete;

    // Returns the new leaf's handle.
    int32_t insert(const Aabb& box, Collider* data);
    void remove(int32_t leaf);
    // Gives a leaf a new box (taken out and put back where it now fits).
    void move(int32_t leaf, const Aabb& box);
    // A little rebalancing (Bullet's incremental pass).
    void optimize(int passes);
    bool empty() const { return live_ == 0; }
    Aabb box(int32_t leaf) const;
    // Edges from the root to the deepest leaf (spares included); 0 for a single leaf or none.
    int height() const;
    // How many times the tree was rebuilt because a leaf landed far too deep.
    int rebuilds() const { return rebuilds_; }

    // visit(Collider&) for every leaf whose box overlaps `box`.
    template <class Visit>
    void query(const Aabb& box, Stack& stack, Visit&& visit) const;
    // visit(Collider&) for every leaf whose box the segment from `from` along `dir` (with
    // `inverse` = 1 / dir per axis) crosses within `length`.
    template <class Visit>
    void ray(const Vec3& from, const Vec3& inverse, float length, Stack& stack, Visit&& visit) const;

private:
    static btDbvtVolume volume(const Aabb& box) {
        return btDbvtVolume::FromMM(btVector3(box.min.x, box.min.y, box.min.z),
                                    btVector3(box.max.x, box.max.y, box.max.z));
    }
    btDbvtNode*& node(int32_t leaf) { return leaves_[static_cast<size_t>(leaf)]; }
    // Keeps ties from chaining, and rebuilds the tree when `leaf` sits far too deep.
    void keep_shallow(btDbvtNode* leaf);
    // Rebuilds the tree top-down from its own nodes.
    void rebuild();
    btDbvtNode* build(size_t begin, size_t end, btDbvtNode* parent);
    // Adds spare leaves (as many as the tree holds, or a few for a small one).
    void grow();

    btDbvt tree_;
    std::vector<btDbvtNode*> leaves_;  // by handle; nullptr for a free handle
    std::vector<int32_t> free_handles_;
    std::vector<btDbvtNode*> spares_;  // leaves in the tree with an empty box, naming no collider
    std::vector<btDbvtNode*> rebuild_leaves_, rebuild_inner_;
    Stack rebuild_stack_;
    int32_t live_ = 0;
    int rebuilds_ = 0;
};

inline bool segment_hits_box(const Vec3& from, const Vec3& inverse, float length, const btDbvtVolume& b) {
    const btVector3& lo = b.Mins();
    const btVector3& hi = b.Maxs();
    if (lo.x() > hi.x()) return false;  // a spare's empty box
    float t0 = 0.0f, t1 = length;
    for (int i = 0; i < 3; ++i) {
        float near = (lo[i] - from[i]) * inverse[i];
        float far = (hi[i] - from[i]) * inverse[i];
        if (near > far) std::swap(near, far);
        // A ray along the slab's plane (0 * infinity) stays inside it when it starts inside.
        if (near != near) near = from[i] >= lo[i] && from[i] <= hi[i] ? -INFINITY : INFINITY;
        if (far != far) far = from[i] >= lo[i] && from[i] <= hi[i] ? INFINITY : -INFINITY;
        t0 = near > t0 ? near : t0;
        t1 = far < t1 ? far : t1;
        if (t0 > t1) return false;
    }
    return true;
}

// Both walks keep their own stack (Bullet's collideTV would allocate one per call) and skip
// spare leaves.
template <class Visit>
void AabbTree::query(const Aabb& box, Stack& stack, Visit&& visit) const {
    if (!tree_.m_root) return;
    const btDbvtVolume v = volume(box);
    stack.clear();
    stack.push_back(tree_.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (!Intersect(n->volume, v)) continue;
        if (n->isinternal()) {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        } else if (n->data) {
            visit(*static_cast<Collider*>(n->data));
        }
    }
}

template <class Visit>
void AabbTree::ray(const Vec3& from, const Vec3& inverse, float length, Stack& stack, Visit&& visit) const {
    if (!tree_.m_root) return;
    stack.clear();
    stack.push_back(tree_.m_root);
    while (!stack.empty()) {
        const btDbvtNode* n = stack.back();
        stack.pop_back();
        if (!segment_hits_box(from, inverse, length, n->volume)) continue;
        if (n->isinternal()) {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        } else if (n->data) {
            visit(*static_cast<Collider*>(n->data));
        }
    }
}

}  // namespace zg
