#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/broadphase.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace zg {

namespace {

// Identifies the chain of objects from a collider up to its scene root.
uintptr_t hierarchy_key(const GameObject& object) {
    uintptr_t key = 0;
    for (const GameObject* o = &object; o; o = o->parent()) key = key * 1000003u ^ reinterpret_cast<uintptr_t>(o);
    return key;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), broadphase_(std::make_unique<Broadphase>()) {
    std::fill(std::begin(matrix_), std::end(matrix_), 0xffffffffu);
}

PhysicsWorld::~PhysicsWorld() {
    // The engine destroys its objects first, so this only matters for a world torn down early.
    while (!colliders_.empty()) remove_collider(*colliders_.back().collider);
    while (!bodies_.empty()) remove_body(*bodies_.back());
}

// ---- stepping ----

void PhysicsWorld::advance(float game_dt) {
    const float fixed = engine_.time().fixed_delta_time;
    if (!(game_dt > 0) || !(fixed > 0)) return;
    accumulator_ += game_dt;
    // Frame times summed in floats land a hair short of a whole step; do not lose it to rounding.
    const double due = fixed * (1.0 - 1e-4);
    int steps = 0;
    while (accumulator_ >= due) {
        if (steps == max_steps_) {
            accumulator_ = 0;
            break;
        }
        step(fixed);
        accumulator_ -= fixed;
        ++steps;
    }
}

void PhysicsWorld::step(float dt) {
    if (in_step_) {
        log_error("physics: step() called from inside a physics event; ignored");
        return;
    }
    in_step_ = true;
    ++step_count_;
    step_dt_ = dt;
    contacts_.begin_step(step_count_);
    integrate_bodies(dt);
    sync_for_step();
    broadphase_->optimize();
    find_contacts();
    apply_pushes();
    contacts_.finish_step();
    contacts_.dispatch();
    in_step_ = false;
}

void PhysicsWorld::integrate_bodies(float dt) {
    for (Rigidbody* b : bodies_) {
        Transform& t = b->transform();
        if (b->has_target_position_) t.set_position(b->target_position_);
        if (b->has_target_rotation_) t.set_rotation(b->target_rotation_);
        b->has_target_position_ = b->has_target_rotation_ = false;
        if (b->kinematic_) {
            const Vec3 p = t.position();
            b->velocity_ = (p - b->last_position_) / dt;
            b->last_position_ = p;  // kinematic bodies are never pushed, so this is where it ends
            b->acceleration_ = b->velocity_kick_ = Vec3(0);
            continue;
        }
        Vec3 v = b->velocity_ + b->velocity_kick_ + (b->acceleration_ + (b->use_gravity_ ? gravity_ : Vec3(0))) * dt;
        b->acceleration_ = b->velocity_kick_ = Vec3(0);
        if (b->drag_ > 0) v *= std::clamp(1.0f - b->drag_ * dt, 0.0f, 1.0f);
        v = b->free_position_axes(v);
        b->velocity_ = v;
        if (v != Vec3(0)) t.set_position(t.position() + v * dt);

        Vec3 w = b->angular_velocity_;
        if (b->angular_drag_ > 0) w *= std::clamp(1.0f - b->angular_drag_ * dt, 0.0f, 1.0f);
        for (int i = 0; i < 3; ++i)
            if (b->frozen(Rigidbody::FreezeRotationX << i)) w[i] = 0;
        b->angular_velocity_ = w;
        float speed = glm::length(w);
        if (speed > 1e-9f) t.set_rotation(glm::angleAxis(speed * dt, w / speed) * t.rotation());
    }
}

void PhysicsWorld::find_contacts() {
    using Kind = ContactTracker::Kind;
    std::vector<Broadphase::Pair>& pairs = broadphase_->pairs();
    WorldShape moved_a, moved_b;
    // A body pushed earlier in this pass has not written its pose back yet: offset its shapes.
    auto current = [](const Collider& c, WorldShape& scratch) -> const WorldShape& {
        if ((c.category_ & DynamicBody) && c.body_->push_ != Vec3(0)) {
            scratch = shape_translated(c.shape_, c.body_->push_);
            return scratch;
        }
        return c.shape_;
    };
    for (size_t i = 0; i < pairs.size();) {
        Broadphase::Pair& pair = pairs[i];
        Collider* a = pair.a;
        Collider* b = pair.b;
        void*& link = pair.link;
        // A collider on its way out takes part in no further step; its pairs end silently.
        if (a->leaving_ || b->leaving_) {
            contacts_.forget(link);
            broadphase_->remove_pair(i);
            continue;
        }
        // Boxes that parted, or colliders that may no longer meet, leave the table; either side
        // finds the other again when its box or its rules change.
        if (!a->fat_bounds_.overlaps(b->fat_bounds_) || !pair_allowed(*a, *b)) {
            contacts_.separate(link);
            broadphase_->remove_pair(i);
            continue;
        }
        ++i;
        // Apart bounds settle it before any exact test, unless a push earlier in this pass moved
        // one of them.
        const bool pushed = ((a->category_ & DynamicBody) && a->body_->push_ != Vec3(0)) ||
                            ((b->category_ & DynamicBody) && b->body_->push_ != Vec3(0));
        if (!pushed && !a->bounds_.overlaps(b->bounds_)) {
            contacts_.separate(link);
            continue;
        }
        const WorldShape& sa = current(*a, moved_a);
        const WorldShape& sb = current(*b, moved_b);
        if (a->trigger_ || b->trigger_) {
            if (shapes_overlap(sa, sb))
                contacts_.touch(link, *a, *b, Kind::Trigger);
            else
                contacts_.separate(link);
            continue;
        }
        ShapeContact geometry;
        if (!shape_contact(sa, sb, contact_offset_, geometry)) {
            contacts_.separate(link);
            continue;
        }
        ContactTracker::Contact& contact = contacts_.touch(link, *a, *b, Kind::Solid);
        contact.geometry = geometry;
        contact.relative_velocity = (a->body_ ? a->body_->velocity_ : Vec3(0)) -
                                    (b->body_ ? b->body_->velocity_ : Vec3(0));
        if (geometry.separation < 0) push_apart(*a, *b, geometry);
    }
}

bool PhysicsWorld::pair_allowed(const Collider& a, const Collider& b) const {
    if (!((matrix_[a.layer_] >> b.layer_) & 1u)) return false;
    // The partner search already held these when the pair was made; bodies and flags may have
    // changed since.
    return can_pair(a.category_, b.category_) && !same_holder(a, b);
}

bool PhysicsWorld::same_holder(const Collider& a, const Collider& b) {
    return &a.game_object() == &b.game_object() || (a.body_ && a.body_ == b.body_);
}

void PhysicsWorld::push_apart(const Collider& ca, const Collider& cb, const ShapeContact& contact) {
    // Only dynamic bodies move; a kinematic side pushes with its own velocity, a static one stands.
    Rigidbody* a = ca.category_ & DynamicBody ? ca.body_ : nullptr;
    Rigidbody* b = cb.category_ & DynamicBody ? cb.body_ : nullptr;
    const float wa = a ? 1.0f / a->mass_ : 0.0f;
    const float wb = b ? 1.0f / b->mass_ : 0.0f;
    const float total = wa + wb;
    if (total <= 0) return;
    const Vec3 n = contact.normal;
    const float depth = -contact.separation;
    if (a) a->push_ += a->free_position_axes(n * (depth * wa / total));
    if (b) b->push_ -= b->free_position_axes(n * (depth * wb / total));
    // Take away the velocity of one into the other (no bounce, no friction).
    const Vec3 va = ca.body_ ? ca.body_->velocity_ : Vec3(0);
    const Vec3 vb = cb.body_ ? cb.body_->velocity_ : Vec3(0);
    const float closing = glm::dot(va - vb, n);
    if (closing >= 0) return;
    const float impulse = -closing / total;
    if (a) a->velocity_ = a->free_position_axes(a->velocity_ + n * (impulse * wa));
    if (b) b->velocity_ = b->free_position_axes(b->velocity_ - n * (impulse * wb));
}

void PhysicsWorld::apply_pushes() {
    for (Rigidbody* b : bodies_) {
        if (b->push_ == Vec3(0)) continue;
        Transform& t = b->transform();
        t.set_position(t.position() + b->push_);
        b->push_ = Vec3(0);
    }
}

// ---- keeping the broadphase up to date ----

void PhysicsWorld::sync_for_step() {
    for (Entry& e : colliders_) {
        // Flags the narrow phase reads for every pair, taken once per collider here.
        Collider& c = *e.collider;
        const GameObject& object = c.game_object();
        c.layer_ = static_cast<uint8_t>(object.layer());
        c.leaving_ = c.destroy_pending() || object.destroy_pending();
        sync(c);
    }
    scanned_epoch_ = body_epoch_;
    shapes_dirty_ = false;
}

void PhysicsWorld::sync_transforms() {
    const bool everything = scanned_epoch_ != body_epoch_ || shapes_dirty_;
    for (Entry& e : colliders_)
        if (everything || e.transform->world_version() != e.version) sync(*e.collider);
    scanned_epoch_ = body_epoch_;
    shapes_dirty_ = false;
}

void PhysicsWorld::sync(Collider& c) {
    const GameObject& object = c.game_object();
    const Transform& t = object.transform();
    const uint32_t version = t.world_version();
    const bool moved = version != c.synced_version_ || c.shape_dirty_;
    const int layer = object.layer();
    const bool relayer = c.leaf_ >= 0 && layer != c.tree_;
    if (!moved && c.body_epoch_ == body_epoch_ && !relayer && c.query_epoch_ == pair_epoch_) return;

    // The body can change when bodies come and go, or when the object moves under another parent
    // (which always changes its world version).
    Rigidbody* old_body = c.body_;
    const uintptr_t key = hierarchy_key(object);
    if (c.body_epoch_ != body_epoch_ || key != c.hierarchy_key_) {
        c.body_ = find_body(object);
        c.hierarchy_key_ = key;
        c.body_epoch_ = body_epoch_;
    }
    const uint8_t category = static_cast<uint8_t>((c.trigger_ ? IsTrigger : 0) | (c.body_ ? HasBody : 0) |
                                                  (c.body_ && !c.body_->kinematic_ ? DynamicBody : 0));
    const bool regroup = category != c.category_ || old_body != c.body_;
    c.category_ = category;

    bool refit = false;
    if (moved) {
        c.build_world_shape(c.shape_);
        c.synced_version_ = version;
        colliders_[static_cast<size_t>(c.index_)].version = version;
        c.shape_dirty_ = false;
        Aabb tight = shape_bounds(c.shape_);
        if (!c.trigger_) tight = tight.expanded(contact_offset_);
        c.bounds_ = tight;
        // The broadphase holds a margin around the shape, so small moves do not touch its tree.
        if (c.leaf_ < 0 || !c.fat_bounds_.contains(tight)) {
            c.fat_bounds_ = fat_bounds(c, tight);
            refit = true;
        }
    }
    if (c.leaf_ < 0) return;  // joining the world: add_collider places it
    if (relayer) broadphase_->relayer(c, layer);
    if (refit) broadphase_->move(c, c.fat_bounds_);
    if (refit || relayer || regroup || c.query_epoch_ != pair_epoch_) find_partners(c, layer);
}

Aabb PhysicsWorld::fat_bounds(const Collider& c, const Aabb& tight) const {
    Aabb fat = tight.expanded(aabb_margin_);
    if (!c.body_) return fat;
    const Vec3 ahead = c.body_->velocity_ * (step_dt_ * kLookaheadSteps);
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(ahead[i])) continue;
        if (ahead[i] > 0)
            fat.max[i] += ahead[i];
        else
            fat.min[i] += ahead[i];
    }
    return fat;
}

void PhysicsWorld::find_partners(Collider& c, int layer) {
    c.query_epoch_ = pair_epoch_;
    const uint8_t category = c.category_;
    broadphase_->query(c.fat_bounds_, matrix_[layer], [&](Collider& o) {
        if (&o == &c || !can_pair(category, o.category_) || same_holder(c, o)) return;
        if (c.serial_ < o.serial_)
            broadphase_->add_pair(c, o);
        else
            broadphase_->add_pair(o, c);
    });
}

Rigidbody* PhysicsWorld::find_body(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& component : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->in_world()) return body;
    return nullptr;
}

// ---- membership ----

void PhysicsWorld::add_collider(Collider& c) {
    if (c.in_world()) return;
    c.serial_ = ++next_serial_;
    c.index_ = static_cast<int32_t>(colliders_.size());
    colliders_.push_back(Entry{&c, &c.game_object().transform(), 0});
    c.shape_dirty_ = true;
    c.body_epoch_ = 0;
    c.body_ = nullptr;
    c.category_ = 0xff;  // no category yet
    c.fat_bounds_ = Aabb{};
    sync(c);
    const int layer = c.game_object().layer();
    broadphase_->insert(c, c.fat_bounds_, layer);
    find_partners(c, layer);
}

void PhysicsWorld::remove_collider(Collider& c) {
    if (!c.in_world()) return;
    // Its contacts end without events, found through its pairs; drop() catches any left over.
    broadphase_->remove(c, [this](void*& link) { contacts_.forget(link); });
    contacts_.drop(c);
    const size_t i = static_cast<size_t>(c.index_);
    colliders_[i] = colliders_.back();
    colliders_[i].collider->index_ = static_cast<int32_t>(i);
    colliders_.pop_back();
    c.serial_ = 0;
    c.index_ = -1;
    c.body_ = nullptr;
    c.body_epoch_ = 0;
    c.synced_version_ = 0;
}

void PhysicsWorld::add_body(Rigidbody& b) {
    if (b.in_world()) return;
    b.index_ = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(&b);
    b.push_ = Vec3(0);
    b.last_position_ = b.transform().position();
    bodies_changed();
}

void PhysicsWorld::remove_body(Rigidbody& b) {
    if (!b.in_world()) return;
    const size_t i = static_cast<size_t>(b.index_);
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = static_cast<int32_t>(i);
    bodies_.pop_back();
    b.index_ = -1;
    bodies_changed();
}

// ---- settings ----

void PhysicsWorld::set_layer_collision(int a, int b, bool collide) {
    if (a < 0 || a >= layers::Count || b < 0 || b >= layers::Count) {
        log_warning("physics: layer out of range in set_layer_collision");
        return;
    }
    if (layers_collide(a, b) == collide) return;
    ++pair_epoch_;  // every collider looks for partners again at its next sync
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::layers_collide(int a, int b) const {
    if (a < 0 || a >= layers::Count || b < 0 || b >= layers::Count) return false;
    return (matrix_[a] >> b) & 1u;
}

size_t PhysicsWorld::broadphase_pair_count() const { return broadphase_->pairs().size(); }

}  // namespace zg
