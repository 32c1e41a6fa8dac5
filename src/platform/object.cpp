/*
 * Gives each object a registry slot and a generation that together identify it. Construction
 * reuses the most recently freed slot or appends one; destruction empties the slot and advances
 * its generation, so old handles stop matching.
 */
#include "platform/object.h"

namespace zg {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::slots() {
    static std::vector<Slot> s;
    return s;
}

std::vector<uint32_t>& ObjectRegistry::free_slots() {
    static std::vector<uint32_t> f;
    return f;
}

size_t ObjectRegistry::live_count() { return slots().size() - free_slots().size(); }

Object::Object() {
    auto& s = ObjectRegistry::slots();
    auto& f = ObjectRegistry::free_slots();
    if (!f.empty()) {
        slot_ = f.back();
        f.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[slot_].object = this;
    generation_ = s[slot_].generation;
}

Object::~Object() {
    auto& s = ObjectRegistry::slots();
    s[slot_].object = nullptr;
    // A wrapped counter skips 0, which is reserved for empty references.
    if (++s[slot_].generation == 0) s[slot_].generation = 1;
    ObjectRegistry::free_slots().push_back(slot_);
}

}  // namespace zg
