#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <cassert>

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace zg {

namespace {

uint32_t link_index(void* link) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(link) - 1); }
void* make_link(uint32_t index) { return reinterpret_cast<void*>(static_cast<uintptr_t>(index) + 1); }

}  // namespace

uint32_t ContactTracker::allocate() {
    if (!free_.empty()) {
        uint32_t i = free_.back();
        free_.pop_back();
        return i;
    }
    pool_.emplace_back();
    return static_cast<uint32_t>(pool_.size() - 1);
}

void ContactTracker::release(uint32_t index) {
    Contact& c = pool_[index];
    if (c.state != Contact::State::Dropped) {
        --c.a->contact_count_;
        --c.b->contact_count_;
    }
    c = Contact{};
    free_.push_back(index);
}

ContactTracker::Contact& ContactTracker::touch(void*& link, Collider& a, Collider& b, Kind kind) {
    if (link) {
        Contact& c = pool_[link_index(link)];
        if (c.kind == kind && c.state != Contact::State::Dropped) {
            c.state = Contact::State::Stayed;
            c.seen_step = step_;
            return c;
        }
        // The pair changed kind (a trigger became solid): the old contact ends, a new one begins.
        if (c.state != Contact::State::Dropped) {
            c.state = Contact::State::Ended;
            c.seen_step = step_;
        }
    }
    uint32_t i = allocate();
    Contact& c = pool_[i];
    c.a = &a;
    c.b = &b;
    c.serial_a = a.serial_;
    c.serial_b = b.serial_;
    c.kind = kind;
    c.state = Contact::State::Began;
    c.seen_step = step_;
    ++a.contact_count_;
    ++b.contact_count_;
    fresh_.push_back(i);
    link = make_link(i);
    return c;
}

void ContactTracker::separate(void*& link) {
    if (!link) return;
    Contact& c = pool_[link_index(link)];
    if (c.state == Contact::State::Began || c.state == Contact::State::Stayed) {
        c.state = Contact::State::Ended;
        c.seen_step = step_;
    }
    link = nullptr;
}

void ContactTracker::forget(void*& link) {
    if (!link) return;
    Contact& c = pool_[link_index(link)];
    if (c.state == Contact::State::Began || c.state == Contact::State::Stayed) {
        c.state = Contact::State::Dropped;
        --c.a->contact_count_;
        --c.b->contact_count_;
    }
    link = nullptr;
}

void ContactTracker::drop(Collider& collider) {
    if (collider.contact_count_ == 0) return;
    auto drop_in = [&](std::vector<uint32_t>& list) {
        for (uint32_t i : list) {
            Contact& c = pool_[i];
            if (c.state == Contact::State::Dropped || (c.a != &collider && c.b != &collider)) continue;
            c.state = Contact::State::Dropped;
            --c.a->contact_count_;
            --c.b->contact_count_;
        }
    };
    drop_in(order_);
    drop_in(fresh_);
    assert(collider.contact_count_ == 0);
}

void ContactTracker::finish_step() {
    // A pair the broadphase dropped (its boxes parted, or a proxy was rebuilt) was not visited.
    for (uint32_t i : order_) {
        Contact& c = pool_[i];
        if ((c.state == Contact::State::Began || c.state == Contact::State::Stayed) && c.seen_step != step_)
            c.state = Contact::State::Ended;
    }
    // New contacts in a fixed order, whatever order the broadphase found them in.
    std::sort(fresh_.begin(), fresh_.end(), [this](uint32_t x, uint32_t y) {
        const Contact& p = pool_[x];
        const Contact& q = pool_[y];
        return p.serial_a != q.serial_a ? p.serial_a < q.serial_a : p.serial_b < q.serial_b;
    });
    order_.insert(order_.end(), fresh_.begin(), fresh_.end());
    fresh_.clear();

    size_t kept = 0;
    for (uint32_t i : order_) {
        Contact& c = pool_[i];
        switch (c.state) {
            case Contact::State::Began: queue(c, Phase::Enter); break;
            case Contact::State::Stayed: queue(c, Phase::Stay); break;
            case Contact::State::Ended: queue(c, Phase::Exit); break;
            default: break;
        }
        if (c.state == Contact::State::Ended || c.state == Contact::State::Dropped || c.state == Contact::State::Free)
            release(i);
        else
            order_[kept++] = i;
    }
    order_.resize(kept);
}

void ContactTracker::queue(const Contact& c, Phase phase) {
    events_.push_back(Event{c.a, c.b, c.kind, phase, c.geometry, c.relative_velocity});
}

void ContactTracker::dispatch() {
    // Hooks run below may register colliders or drop contacts, but never touch this list.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        // Every event the step found is told, like the deferred destruction of the frame: a coin
        // that destroys itself in its first hook still counts for the player it touched. Only
        // recipients that are no longer active and enabled are skipped. By the next step a collider
        // destroyed, disabled or deactivated here is out of the world and its pairs end silently.
        if (!e.a.get() || !e.b.get()) continue;
        deliver(e, true);
        deliver(e, false);
    }
    events_.clear();
}

Rigidbody* ContactTracker::body_of(Collider& c) const {
    // Cached by the step's sync; only a body added or removed by a hook since then needs a lookup.
    return c.body_epoch_ == *body_epoch_ ? c.body_ : c.attached_rigidbody();
}

void ContactTracker::deliver(const Event& e, bool side_a) {
    const Ref<Collider>& self_ref = side_a ? e.a : e.b;
    const Ref<Collider>& other_ref = side_a ? e.b : e.a;
    Collider* self = self_ref.get();
    Collider* other = other_ref.get();
    if (!self || !other) return;

    Collision collision;
    if (e.kind == Kind::Solid) {
        collision.collider = other;
        collision.rigidbody = body_of(*other);
        collision.this_collider = self;
        collision.relative_velocity = side_a ? e.relative_velocity : -e.relative_velocity;
        if (e.phase != Phase::Exit) {
            collision.contact.point = e.geometry.point;
            collision.contact.normal = side_a ? e.geometry.normal : -e.geometry.normal;
            collision.contact.separation = e.geometry.separation;
            collision.contact_count = 1;
        }
    }

    GameObject* own = &self->game_object();
    Rigidbody* body = body_of(*self);
    GameObject* holder = body && &body->game_object() != own ? &body->game_object() : nullptr;
    for (GameObject* target : {own, holder}) {
        if (!target) continue;
        // Destruction is deferred, so these stay valid through the step; the checks guard against
        // a hook that breaks that rule.
        Ref<GameObject> guard(target);
        // Index loop with a fresh size: a hook may add components to its own object.
        for (size_t k = 0; k < target->components().size(); ++k) {
            Component* c = target->components()[k].get();
            if (!c->is_active_and_enabled()) continue;
            if (e.kind == Kind::Trigger) {
                switch (e.phase) {
                    case Phase::Enter: c->on_trigger_enter(*other); break;
                    case Phase::Stay: c->on_trigger_stay(*other); break;
                    case Phase::Exit: c->on_trigger_exit(*other); break;
                }
            } else {
                switch (e.phase) {
                    case Phase::Enter: c->on_collision_enter(collision); break;
                    case Phase::Stay: c->on_collision_stay(collision); break;
                    case Phase::Exit: c->on_collision_exit(collision); break;
                }
            }
            if (!guard.get() || !other_ref.get()) return;
        }
    }
}

}  // namespace zg
