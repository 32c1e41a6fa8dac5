#pragma once
// Behaviour attached to a scene object. The engine calls the hooks; game code overrides the ones
// it needs. All hooks run on the main thread inside the frame loop.
#include <cstdint>

#include "platform/object.h"
#include "platform/sequence.h"

namespace zg {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool is_active_and_enabled() const;

    // Creation step: once, when the object first becomes active (after the whole prefab is built).
    virtual void awake() {}
    // Before the component's first update.
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

    // Contact events, delivered by the physics step to the components of the collider's object
    // and of the object that holds the collider's body.
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_stay(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    virtual void on_collision_stay(const Collision& /*collision*/) {}
    virtual void on_collision_exit(const Collision& /*collision*/) {}

    // Runs a timed sequence owned by this component: it starts at once (up to its first wait)
    // and ends when stopped or when the object is deactivated or destroyed. Starting one on an
    // inactive object does nothing and returns an empty handle.
    SequenceHandle start_sequence(Sequence sequence);
    void stop_sequence(SequenceHandle handle);
    void stop_all_sequences();

    template <class T>
    T* get_component() const;

    bool awakened() const { return awakened_; }
    bool destroy_pending() const { return destroy_pending_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class SequenceRunner;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabled_called_ = false;  // on_enable delivered and on_disable not yet
    bool destroy_pending_ = false;
    int32_t update_index_ = -1;    // slot in the engine's update list
    uint32_t sequence_count_ = 0;  // running sequences owned by this component
};

}  // namespace zg

// Component::get_component is defined with GameObject.
#include "platform/game_object.h"
