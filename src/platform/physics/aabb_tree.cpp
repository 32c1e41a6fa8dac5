#include "platform/physics/aabb_tree.h"

#include <algorithm>
#include <cassert>

namespace zg {

namespace {

Aabb merged(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// Half the surface of a box: what a query pays, roughly, for walking into it.
float cost(const Aabb& b) {
    const Vec3 d = b.max - b.min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

}  // namespace

int32_t AabbTree::allocate() {
    if (free_ == kNull) {
        // A small tree (a handful of chasers) would otherwise grow a step at a time, each new
        // peak of a run allocating.
        if (nodes_.empty()) nodes_.reserve(64);
        nodes_.emplace_back();
        return static_cast<int32_t>(nodes_.size() - 1);
    }
    const int32_t i = free_;
    free_ = at(i).parent;
    at(i) = Node{};
    return i;
}

void AabbTree::release(int32_t node) {
    at(node) = Node{};
    at(node).parent = free_;
    free_ = node;
}

int32_t AabbTree::insert(const Aabb& box, Collider* data) {
    const int32_t leaf = allocate();
    at(leaf).box = box;
    at(leaf).data = data;
    insert_leaf(leaf);
    return leaf;
}

void AabbTree::remove(int32_t leaf) {
    remove_leaf(leaf);
    release(leaf);
}

void AabbTree::move(int32_t leaf, const Aabb& box) {
    remove_leaf(leaf);
    at(leaf).box = box;
    insert_leaf(leaf);
}

void AabbTree::insert_leaf(int32_t leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        at(leaf).parent = kNull;
        return;
    }
    // Walk down to the sibling that makes the tree grow least: at each node, stop here (a new
    // parent over it) or go into the child whose growth, plus what every ancestor grows, is less.
    const Aabb box = at(leaf).box;
    int32_t index = root_;
    while (!at(index).leaf()) {
        const Node& n = at(index);
        const float area = cost(n.box);
        const float combined = cost(merged(n.box, box));
        const float here = 2.0f * combined;
        const float inherited = 2.0f * (combined - area);
        auto descend = [&](int32_t child) {
            const Node& c = at(child);
            const float grown = cost(merged(box, c.box));
            return (c.leaf() ? grown : grown - cost(c.box)) + inherited;
        };
        const float cost1 = descend(n.child1);
        const float cost2 = descend(n.child2);
        if (here < cost1 && here < cost2) break;
        index = cost1 < cost2 ? n.child1 : n.child2;
    }
    const int32_t sibling = index;
    const int32_t old_parent = at(sibling).parent;
    const int32_t parent = allocate();
    at(parent).parent = old_parent;
    at(parent).box = merged(box, at(sibling).box);
    at(parent).height = at(sibling).height + 1;
    at(parent).child1 = sibling;
    at(parent).child2 = leaf;
    at(sibling).parent = parent;
    at(leaf).parent = parent;
    if (old_parent == kNull) {
        root_ = parent;
    } else if (at(old_parent).child1 == sibling) {
        at(old_parent).child1 = parent;
    } else {
        at(old_parent).child2 = parent;
    }
    refit_up(old_parent);
}

void AabbTree::remove_leaf(int32_t leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    const int32_t parent = at(leaf).parent;
    const int32_t grand = at(parent).parent;
    const int32_t sibling = at(parent).child1 == leaf ? at(parent).child2 : at(parent).child1;
    if (grand == kNull) {
        root_ = sibling;
        at(sibling).parent = kNull;
    } else {
        if (at(grand).child1 == parent)
            at(grand).child1 = sibling;
        else
            at(grand).child2 = sibling;
        at(sibling).parent = grand;
        refit_up(grand);
    }
    release(parent);
}

void AabbTree::refit_up(int32_t node) {
    for (int32_t i = node; i != kNull; i = at(i).parent) {
        i = balance(i);
        Node& n = at(i);
        n.height = 1 + std::max(at(n.child1).height, at(n.child2).height);
        n.box = merged(at(n.child1).box, at(n.child2).box);
    }
}

int32_t AabbTree::balance(int32_t a) {
    Node& A = at(a);
    if (A.leaf() || A.height < 2) return a;
    const int32_t b = A.child1;
    const int32_t c = A.child2;
    const int32_t lean = at(c).height - at(b).height;
    if (lean >= -1 && lean <= 1) return a;
    // The taller child rises to a's place; a takes the taller child's shorter grandchild.
    const int32_t up = lean > 1 ? c : b;
    const int32_t stay = lean > 1 ? b : c;
    Node& U = at(up);
    const int32_t f = U.child1;
    const int32_t g = U.child2;
    U.child1 = a;
    U.parent = A.parent;
    A.parent = up;
    if (U.parent == kNull) {
        root_ = up;
    } else if (at(U.parent).child1 == a) {
        at(U.parent).child1 = up;
    } else {
        at(U.parent).child2 = up;
    }
    const bool f_taller = at(f).height > at(g).height;
    const int32_t keep = f_taller ? f : g;  // stays under `up`
    const int32_t give = f_taller ? g : f;  // moves under a
    U.child2 = keep;
    if (lean > 1)
        A.child2 = give;
    else
        A.child1 = give;
    at(give).parent = a;
    (void)stay;
    A.box = merged(at(A.child1).box, at(A.child2).box);
    A.height = 1 + std::max(at(A.child1).height, at(A.child2).height);
    U.box = merged(A.box, at(keep).box);
    U.height = 1 + std::max(A.height, at(keep).height);
    return up;
}

}  // namespace zg
