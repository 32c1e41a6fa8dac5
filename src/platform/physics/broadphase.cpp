#include "platform/physics/broadphase.h"

#include <cassert>

#include "platform/physics/collider.h"

namespace zg {

Broadphase::Broadphase() { slots_.assign(1024, Slot{0, kEmpty}); }

Broadphase::~Broadphase() {
    for (btDbvt& t : trees_) t.clear();
}

btDbvtVolume Broadphase::volume(const Aabb& box) {
    return btDbvtVolume::FromMM(btVector3(box.min.x, box.min.y, box.min.z), btVector3(box.max.x, box.max.y, box.max.z));
}

uint64_t Broadphase::key(const Collider& a, const Collider& b) {
    return (static_cast<uint64_t>(a.serial_) << 32) | b.serial_;
}

void Broadphase::insert(Collider& c, const Aabb& box, int layer) {
    assert(!c.leaf_);
    c.tree_ = static_cast<uint8_t>(layer);
    c.leaf_ = trees_[layer].insert(volume(box), &c);
    used_trees_ |= 1u << layer;
}

void Broadphase::move(Collider& c, const Aabb& box) {
    btDbvtVolume v = volume(box);
    trees_[c.tree_].update(c.leaf_, v);
}

void Broadphase::relayer(Collider& c, int layer) {
    const btDbvtVolume v = c.leaf_->volume;
    btDbvt& from = trees_[c.tree_];
    from.remove(c.leaf_);
    if (from.empty()) used_trees_ &= ~(1u << c.tree_);
    c.tree_ = static_cast<uint8_t>(layer);
    c.leaf_ = trees_[layer].insert(v, &c);
    used_trees_ |= 1u << layer;
}

void Broadphase::remove(Collider& c) {
    if (c.leaf_) {
        btDbvt& t = trees_[c.tree_];
        t.remove(c.leaf_);
        if (t.empty()) used_trees_ &= ~(1u << c.tree_);
        c.leaf_ = nullptr;
    }
    for (size_t i = 0; c.pair_count_ > 0 && i < pairs_.size();) {
        if (pairs_[i].a == &c || pairs_[i].b == &c)
            remove_pair(i);
        else
            ++i;
    }
}

void Broadphase::optimize() {
    for (uint32_t m = used_trees_; m; m &= m - 1) trees_[__builtin_ctz(m)].optimizeIncremental(1);
}

// ---- the pair table ----

namespace {
size_t hash(uint64_t k) { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 20); }
}  // namespace

size_t Broadphase::find_slot(uint64_t k) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(k) & mask;; i = (i + 1) & mask)
        if (slots_[i].pair == kEmpty || slots_[i].key == k) return i;
}

void Broadphase::index(uint64_t k, uint32_t pair) {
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
    for (const Slot& s : old)
        if (s.pair != kEmpty) slots_[find_slot(s.key)] = s;
}

void Broadphase::add_pair(Collider& a, Collider& b) {
    assert(a.serial_ < b.serial_);
    const uint64_t k = key(a, b);
    if (slots_[find_slot(k)].pair != kEmpty) return;
    index(k, static_cast<uint32_t>(pairs_.size()));
    pairs_.push_back(Pair{&a, &b, nullptr});
    ++a.pair_count_;
    ++b.pair_count_;
}

void Broadphase::remove_pair(size_t i) {
    Pair& p = pairs_[i];
    --p.a->pair_count_;
    --p.b->pair_count_;
    unindex(key(*p.a, *p.b));
    const size_t last = pairs_.size() - 1;
    if (i != last) {
        p = pairs_[last];
        slots_[find_slot(key(*p.a, *p.b))].pair = static_cast<uint32_t>(i);
    }
    pairs_.pop_back();
}

}  // namespace zg
