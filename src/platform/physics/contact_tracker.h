#pragma once
// The touching pairs of colliders, kept in the order they began, and the enter / stay / exit events
// each physics step produces from them. Contacts live in a pool with free slots, the broadphase
// pair holds the slot number, and the event list is reused, so a steady scene allocates nothing.
#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/physics/shape_geometry.h"

namespace zg {

class Collider;
class Rigidbody;

class ContactTracker {
public:
    enum class Kind : uint8_t { Trigger, Solid };

    // `body_epoch` is the world's count of body changes, to know when cached bodies are current.
    explicit ContactTracker(const uint32_t& body_epoch) : body_epoch_(&body_epoch) {}

    struct Contact {
        enum class State : uint8_t { Free, Began, Stayed, Ended, Dropped };
        Collider* a = nullptr;  // the collider that entered the world first
        Collider* b = nullptr;
        uint32_t serial_a = 0;
        uint32_t serial_b = 0;
        uint64_t seen_step = 0;
        Kind kind = Kind::Trigger;
        State state = State::Free;
        ShapeContact geometry;      // solid contacts: normal from b towards a
        Vec3 relative_velocity{0};  // a's body velocity minus b's
    };

    void begin_step(uint64_t step) { step_ = step; }
    // The pair whose broadphase link is `link` touches this step; a and b come in serial order.
    Contact& touch(void*& link, Collider& a, Collider& b, Kind kind);
    // The pair behind `link` does not touch (or no longer may) this step.
    void separate(void*& link);
    // The pair behind `link` ends without events (one side is being destroyed).
    void forget(void*& link);
    // Forgets every contact of a collider leaving the world, without events.
    void drop(Collider& collider);
    // Ends contacts whose pair vanished, orders the new ones, queues this step's events and frees
    // the contacts that ended.
    void finish_step();
    // Delivers the queued events to the components active and enabled at the time. Hooks may
    // destroy, deactivate or disable anything.
    void dispatch();

    size_t touching_count() const { return order_.size(); }
    size_t queued_events() const { return events_.size(); }

private:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        Kind kind;
        Phase phase;
        ShapeContact geometry;
        Vec3 relative_velocity;
    };

    uint32_t allocate();
    void release(uint32_t index);
    void queue(const Contact& c, Phase phase);
    void deliver(const Event& e, bool side_a);
    Rigidbody* body_of(Collider& c) const;

    std::vector<Contact> pool_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // live contacts, oldest first
    std::vector<uint32_t> fresh_;  // begun this step, not yet in order_
    std::vector<Event> events_;
    uint64_t step_ = 0;
    const uint32_t* body_epoch_;
};

}  // namespace zg
