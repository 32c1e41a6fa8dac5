#pragma once
// A dynamic bounding-box tree: leaves hold colliders' boxes, each inner node the box around its two
// children. A leaf goes where it grows the tree's surface least, and rotations keep the tree
// balanced, so hundreds of equal boxes (a squad's members standing on one spot, a volley of shots)
// still make a shallow tree. Nodes live in one list with a free chain: once grown, inserting,
// moving and removing leaves allocates nothing.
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

    // Returns the new leaf.
    int32_t insert(const Aabb& box, Collider* data);
    void remove(int32_t leaf);
    // Gives a leaf a new box (taken out and put back where it now fits best).
    void move(int32_t leaf, const Aabb& box);
    bool empty() const { return root_ == kNull; }
    const Aabb& box(int32_t leaf) const { return nodes_[static_cast<size_t>(leaf)].box; }
    int height() const { return root_ == kNull ? 0 : nodes_[static_cast<size_t>(root_)].height; }

    // visit(Collider&) for every leaf whose box overlaps `box`.
    template <class Visit>
    void query(const Aabb& box, std::vector<int32_t>& stack, Visit&& visit) const;
    // visit(Collider&) for every leaf whose box the segment from `from` along `dir` (with
    // `inverse` = 1 / dir per axis) crosses within `length`.
    template <class Visit>
    void ray(const Vec3& from, const Vec3& inverse, float length, std::vector<int32_t>& stack, Visit&& visit) const;

private:
    struct Node {
        Aabb box;
        Collider* data = nullptr;
        int32_t parent = kNull;  // next free node while the node is free
        int32_t child1 = kNull;  // kNull for leaves
        int32_t child2 = kNull;
        int32_t height = 0;  // 0 for leaves
        bool leaf() const { return child1 == kNull; }
    };

    int32_t allocate();
    void release(int32_t node);
    void insert_leaf(int32_t leaf);
    void remove_leaf(int32_t leaf);
    // Rotates the subtree at `a` when one child is two levels taller than the other; returns the
    // subtree's new root.
    int32_t balance(int32_t a);
    // Refreshes boxes and heights from `node` up to the root, balancing on the way.
    void refit_up(int32_t node);
    Node& at(int32_t i) { return nodes_[static_cast<size_t>(i)]; }
    const Node& at(int32_t i) const { return nodes_[static_cast<size_t>(i)]; }

    std::vector<Node> nodes_;
    int32_t root_ = kNull;
    int32_t free_ = kNull;
};

inline bool segment_hits_box(const Vec3& from, const Vec3& inverse, float length, const Aabb& b) {
    float t0 = 0.0f, t1 = length;
    for (int i = 0; i < 3; ++i) {
        float near = (b.min[i] - from[i]) * inverse[i];
        float far = (b.max[i] - from[i]) * inverse[i];
        if (near > far) std::swap(near, far);
        // A ray along the slab's plane (0 * infinity) stays inside it when it starts inside.
        if (near != near) near = from[i] >= b.min[i] && from[i] <= b.max[i] ? -INFINITY : INFINITY;
        if (far != far) far = from[i] >= b.min[i] && from[i] <= b.max[i] ? INFINITY : -INFINITY;
        t0 = near > t0 ? near : t0;
        t1 = far < t1 ? far : t1;
        if (t0 > t1) return false;
    }
    return true;
}

template <class Visit>
void AabbTree::query(const Aabb& box, std::vector<int32_t>& stack, Visit&& visit) const {
    if (root_ == kNull) return;
    stack.clear();
    stack.push_back(root_);
    while (!stack.empty()) {
        const Node& n = at(stack.back());
        stack.pop_back();
        if (!n.box.overlaps(box)) continue;
        if (n.leaf()) {
            visit(*n.data);
        } else {
            stack.push_back(n.child1);
            stack.push_back(n.child2);
        }
    }
}

template <class Visit>
void AabbTree::ray(const Vec3& from, const Vec3& inverse, float length, std::vector<int32_t>& stack,
                   Visit&& visit) const {
    if (root_ == kNull) return;
    stack.clear();
    stack.push_back(root_);
    while (!stack.empty()) {
        const Node& n = at(stack.back());
        stack.pop_back();
        if (!segment_hits_box(from, inverse, length, n.box)) continue;
        if (n.leaf()) {
            visit(*n.data);
        } else {
            stack.push_back(n.child1);
            stack.push_back(n.child2);
        }
    }
}

}  // namespace zg
