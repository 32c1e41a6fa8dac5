#include "platform/physics/aabb_tree.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cfloat>

namespace zg {

namespace {

// Spares made at once when a tree has none left, at least; otherwise as many as it holds.
constexpr int kMinGrowth = 16;

// A box around nothing (each minimum above its maximum): no box overlaps it, and it adds nothing
// to the boxes of the nodes above it as long as real boxes lie within 1e30 of the origin. Its
// centre, for btDbvt's choice of where a leaf goes, lies out past every real box, so spares
// gather among themselves and new real leaves keep clear of them.
btDbvtVolume empty_volume() {
    return btDbvtVolume::FromMM(btVector3(FLT_MAX, FLT_MAX, FLT_MAX), btVector3(-1e30f, -1e30f, -1e30f));
}

}  // namespace

int32_t AabbTree::insert(const Aabb& box, Collider* data) {
    if (spares_.empty()) grow();
    btDbvtNode* leaf = spares_.back();
    spares_.pop_back();
    leaf->data = data;
    btDbvtVolume v = volume(box);
    tree_.update(leaf, v);  // moving a leaf reuses its parent node: nothing allocated
    keep_shallow(leaf);
    int32_t handle;
    if (!free_handles_.empty()) {
        handle = free_handles_.back();
        free_handles_.pop_back();
        node(handle) = leaf;
    } else {
        handle = static_cast<int32_t>(leaves_.size());
        leaves_.push_back(leaf);
    }
    ++live_;
    return handle;
}

void AabbTree::remove(int32_t leaf) {
    btDbvtNode*& n = node(leaf);
    assert(n && n->data);
    n->data = nullptr;
    btDbvtVolume v = empty_volume();
    tree_.update(n, v);
    keep_shallow(n);
    spares_.push_back(n);
    n = nullptr;
    free_handles_.push_back(leaf);
    --live_;
}

void AabbTree::grow() {
    // The one place a tree allocates: Bullet's nodes for the new spares (a leaf and its parent
    // each), and room for as many leaves in our lists.
    const int count = std::max(kMinGrowth, tree_.m_leaves);
    const size_t total = static_cast<size_t>(tree_.m_leaves + count);
    spares_.reserve(total);
    free_handles_.reserve(total);
    leaves_.reserve(total);
    rebuild_leaves_.reserve(total);
    rebuild_inner_.reserve(total);
    rebuild_stack_.reserve(total);
    const btDbvtVolume v = empty_volume();
    for (int i = 0; i < count; ++i) {
        btDbvtNode* spare = tree_.insert(v, nullptr);
        keep_shallow(spare);
        spares_.push_back(spare);
    }
}

void AabbTree::move(int32_t leaf, const Aabb& box) {
    btDbvtNode* n = node(leaf);
    btDbvtVolume v = volume(box);
    tree_.update(n, v);
    keep_shallow(n);
}

void AabbTree::optimize(int passes) {
    // Bullet's pass: a leaf put back from the root, and nodes on its way swapped so parents sit
    // before their children in memory, which keeps walks in the cache. It puts leaves back without
    // our turn (keep_shallow), so equal boxes can chain again; the depth check of the next insert
    // or move on that branch catches it.
    if (tree_.m_root) tree_.optimizeIncremental(passes);
}

Aabb AabbTree::box(int32_t leaf) const {
    const btDbvtVolume& v = leaves_[static_cast<size_t>(leaf)]->volume;
    return Aabb{Vec3(v.Mins().x(), v.Mins().y(), v.Mins().z()), Vec3(v.Maxs().x(), v.Maxs().y(), v.Maxs().z())};
}

int AabbTree::height() const { return tree_.m_root ? btDbvt::maxdepth(tree_.m_root) - 1 : 0; }

void AabbTree::keep_shallow(btDbvtNode* leaf) {
    // btDbvt sends a leaf that is as near to both children as to each other (an equal box) to the
    // second child. Turning every node on the new leaf's way so that the side it went down comes
    // first sends the next tie down the other side: equal boxes then fill the tree level by level
    // instead of stacking into a chain. Which child comes first means nothing else to the tree.
    int depth = 0;
    for (btDbvtNode* n = leaf; n->parent; n = n->parent, ++depth) {
        btDbvtNode* p = n->parent;
        if (p->childs[1] == n) std::swap(p->childs[0], p->childs[1]);
    }
    // Boxes put in along a line still drive a branch deep: each new one is nearest the branch
    // that took the one before. A leaf far deeper than a balanced tree's height has the tree
    // rebuilt; in place, as btDbvt's own optimizeTopDown frees and allocates every inner node.
    const int bound = std::max(16, 3 * static_cast<int>(std::bit_width(static_cast<unsigned>(tree_.m_leaves))));
    if (depth > bound) rebuild();
}

void AabbTree::rebuild() {
    ++rebuilds_;
    rebuild_leaves_.clear();
    rebuild_inner_.clear();
    AabbTree::Stack& stack = rebuild_stack_;
    stack.clear();
    stack.push_back(tree_.m_root);
    while (!stack.empty()) {
        btDbvtNode* n = const_cast<btDbvtNode*>(stack.back());
        stack.pop_back();
        if (n->isinternal()) {
            rebuild_inner_.push_back(n);
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        } else {
            rebuild_leaves_.push_back(n);
        }
    }
    tree_.m_root = build(0, rebuild_leaves_.size(), nullptr);
}

btDbvtNode* AabbTree::build(size_t begin, size_t end, btDbvtNode* parent) {
    if (end - begin == 1) {
        btDbvtNode* leaf = rebuild_leaves_[begin];
        leaf->parent = parent;
        return leaf;
    }
    // Halve the leaves at the median of their centres along the axis the centres spread most.
    btVector3 lo = rebuild_leaves_[begin]->volume.Center(), hi = lo;
    for (size_t i = begin + 1; i < end; ++i) {
        const btVector3 c = rebuild_leaves_[i]->volume.Center();
        lo.setMin(c);
        hi.setMax(c);
    }
    const int axis = (hi - lo).maxAxis();
    const size_t mid = begin + (end - begin) / 2;
    std::nth_element(rebuild_leaves_.begin() + static_cast<std::ptrdiff_t>(begin),
                     rebuild_leaves_.begin() + static_cast<std::ptrdiff_t>(mid),
                     rebuild_leaves_.begin() + static_cast<std::ptrdiff_t>(end),
                     [axis](const btDbvtNode* a, const btDbvtNode* b) {
                         return a->volume.Center()[axis] < b->volume.Center()[axis];
                     });
    btDbvtNode* node = rebuild_inner_.back();
    rebuild_inner_.pop_back();
    node->parent = parent;
    node->childs[0] = build(begin, mid, node);
    node->childs[1] = build(mid, end, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

}  // namespace zg
