/*
 * Keeps colliders' boxes in one tree per layer and the candidate pairs in a dense array. A hash
 * index finds a pair by its two serials, and chains threaded through the array find every pair of
 * one collider. The three views refer to pairs by array position, so adding, removing or moving a
 * pair must update all of them together. A bit mask of non-empty trees lets walks skip the rest.
 */
#include "platform/physics/broadphase.h"

#include <algorithm>
#include <cassert>

#include "platform/physics/collider.h"

namespace zg {

Broadphase::Broadphase() {
    slots_.assign(1024, Slot{0, kEmpty});
    stack_.reserve(256);
}

// The first serial fills the high half, so serials 3 and 7 give 0x0000000300000007. Swapped
// arguments would give a different key, hence the serial order that add_pair asserts.
uint64_t Broadphase::key(const Collider& a, const Collider& b) {
    return (static_cast<uint64_t>(a.serial_) << 32) | b.serial_;
}

void Broadphase::insert(Collider& c, const Aabb& box, int layer) {
    assert(c.leaf_ == AabbTree::kNull);
    c.tree_ = static_cast<uint8_t>(layer);
    c.leaf_ = trees_[layer].insert(box, &c);
    used_trees_ |= 1u << layer;
}

void Broadphase::move(Collider& c, const Aabb& box) { trees_[c.tree_].move(c.leaf_, box); }

// The box is copied out first because removal turns the leaf into a spare with an empty box.
// Clearing the old bit before setting the new one keeps the mask right even when both layers are
// the same.
void Broadphase::relayer(Collider& c, int layer) {
    AabbTree& from = trees_[c.tree_];
    const Aabb box = from.box(c.leaf_);
    from.remove(c.leaf_);
    if (from.empty()) used_trees_ &= ~(1u << c.tree_);
    c.tree_ = static_cast<uint8_t>(layer);
    c.leaf_ = trees_[layer].insert(box, &c);
    used_trees_ |= 1u << layer;
}

void Broadphase::remove_leaf(Collider& c) {
    if (c.leaf_ == AabbTree::kNull) return;
    AabbTree& t = trees_[c.tree_];
    t.remove(c.leaf_);
    if (t.empty()) used_trees_ &= ~(1u << c.tree_);
    c.leaf_ = AabbTree::kNull;
}

void Broadphase::optimize() {
    // m & (m - 1) drops the lowest set bit, so a mask of 0b1010 visits trees 1 and 3.
    for (uint32_t m = used_trees_; m; m &= m - 1) trees_[__builtin_ctz(m)].optimize(1);
}

int Broadphase::height() const {
    int h = 0;
    for (const AabbTree& t : trees_) h = std::max(h, t.height());
    return h;
}

// ---- the pair table ----

namespace {
size_t hash(uint64_t k) { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 20); }
}  // namespace

// Returns the slot holding k, or the empty one where k would go; callers tell them apart by
// kEmpty. The probe ends because the table is at most half full.
size_t Broadphase::find_slot(uint64_t k) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(k) & mask;; i = (i + 1) & mask)
        if (slots_[i].pair == kEmpty || slots_[i].key == k) return i;
}

void Broadphase::index(uint64_t k, uint32_t pair) {
    // The new pair is not in pairs_ yet, hence the + 1: with 1024 slots, the 513th pair doubles
    // the table. Growing comes before the lookup, since it moves every slot.
    if ((pairs_.size() + 1) * 2 > slots_.size()) grow_index();
    Slot& s = slots_[find_slot(k)];
    s.key = k;
    s.pair = pair;
}

void Broadphase::unindex(uint64_t k) {
    const size_t mask = slots_.size() - 1;
    size_t hole = find_slot(k);
    assert(slots_[hole].pair != kEmpty);
    // Backward-shift deletion: pull later entries of the probe run into the hole.
    for (size_t i = (hole + 1) & mask; slots_[i].pair != kEmpty; i = (i + 1) & mask) {
        const size_t home = hash(slots_[i].key) & mask;
        // Entry i may move to the hole when its home is not cyclically within (hole, i].
        const bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
        // With the hole at 5 and i at 7, home 6 stays because its probe never crosses 5. Home 4
        // must move, or its probe would stop at the emptied slot and miss it.
        if (stays) continue;
        slots_[hole] = slots_[i];
        hole = i;
    }
    slots_[hole].pair = kEmpty;
}

void Broadphase::grow_index() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, Slot{0, kEmpty});
    // Homes depend on the table's length, so entries are hashed again rather than copied across.
    for (const Slot& s : old)
        if (s.pair != kEmpty) slots_[find_slot(s.key)] = s;
}

int32_t& Broadphase::prev_of(int32_t i, const Collider& c) {
    Pair& p = pairs_[static_cast<size_t>(i)];
    return p.a == &c ? p.prev_a : p.prev_b;
}

int32_t& Broadphase::next_of(int32_t i, const Collider& c) {
    Pair& p = pairs_[static_cast<size_t>(i)];
    return p.a == &c ? p.next_a : p.next_b;
}

void Broadphase::unlink(int32_t i, Collider& c) {
    const int32_t prev = prev_of(i, c);
    const int32_t next = next_of(i, c);
    if (prev >= 0)
        next_of(prev, c) = next;
    else
        c.first_pair_ = next;
    if (next >= 0) prev_of(next, c) = prev;
}

void Broadphase::relink(int32_t to, Collider& c) {
    const int32_t prev = prev_of(to, c);
    const int32_t next = next_of(to, c);
    if (prev >= 0)
        next_of(prev, c) = to;
    else
        c.first_pair_ = to;
    if (next >= 0) prev_of(next, c) = to;
}

void Broadphase::add_pair(Collider& a, Collider& b) {
    assert(a.serial_ < b.serial_);
    const uint64_t k = key(a, b);
    if (slots_[find_slot(k)].pair != kEmpty) return;
    const int32_t i = static_cast<int32_t>(pairs_.size());
    index(k, static_cast<uint32_t>(i));
    pairs_.push_back(Pair{&a, &b, nullptr, -1, a.first_pair_, -1, b.first_pair_});
    // The old heads learn their new predecessor before first_pair_ is overwritten below.
    if (a.first_pair_ >= 0) prev_of(a.first_pair_, a) = i;
    if (b.first_pair_ >= 0) prev_of(b.first_pair_, b) = i;
    a.first_pair_ = i;
    b.first_pair_ = i;
}

// Both unlinks and the unindex need pair i intact, so they run before the last pair is copied over
// it. Removing 1 of 5 pairs moves pair 4 to position 1, then redirects its chain neighbours and
// its slot from 4 to 1.
void Broadphase::remove_pair(size_t i) {
    const int32_t at = static_cast<int32_t>(i);
    Collider& a = *pairs_[i].a;
    Collider& b = *pairs_[i].b;
    unlink(at, a);
    unlink(at, b);
    unindex(key(a, b));
    const size_t last = pairs_.size() - 1;
    if (i != last) {
        pairs_[i] = pairs_[last];
        Pair& p = pairs_[i];
        relink(at, *p.a);
        relink(at, *p.b);
        slots_[find_slot(key(*p.a, *p.b))].pair = static_cast<uint32_t>(i);
    }
    pairs_.pop_back();
}

}  // namespace zg
