#pragma once
// Identity for everything a Ref<T> can point at: scene objects and their components.
// Each live object holds a slot in one registry; the slot's generation changes when the
// object dies, so a stale Ref reads empty instead of dangling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zg {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handle_slot() const { return slot_; }
    uint32_t handle_generation() const { return generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class ObjectRegistry {
public:
    static Object* lookup(uint32_t slot, uint32_t generation) {
        auto& s = slots();
        if (slot >= s.size() || s[slot].generation != generation) return nullptr;
        return s[slot].object;
    }
    static size_t live_count();

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& free_slots();
};

// A reference that becomes empty once its object is destroyed. Never keep a raw pointer to a
// scene object across frames; keep one of these.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            slot_ = object->handle_slot();
            generation_ = object->handle_generation();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::lookup(slot_, generation_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    // Whether this refers to the live object `object`, without a registry lookup.
    bool refers_to(const Object& object) const {
        return slot_ == object.handle_slot() && generation_ == object.handle_generation();
    }
    void reset() {
        slot_ = 0;
        generation_ = 0;
    }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0 is never a live generation, so a default Ref is empty
};

}  // namespace zg
