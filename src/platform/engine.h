#pragma once
// The engine: owns the scene objects, the clocks and every platform system, and runs the frame.
//
// One frame (step), in order:
//   1. clocks advance (frame_count, game and real time)
//   2. input: pointer and joystick state latched, UI pointer events (press, release, click,
//      enter, leave) delivered
//   3. services: callbacks of the ads network, analytics and other services delivered
//   4. start() of components enabled since the last frame, then update() of every active one
//   5. timed sequences resumed
//   6. tweens and delayed calls advanced
//   7. physics at the fixed step (zero or more steps), with trigger and contact events
//   8. late_update()
//   9. deferred destruction, then a pending scene load
// The renderer draws after step() returns and only reads the scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/sequence_runner.h"
#include "platform/time.h"

namespace zg {

class TweenManager;
class PhysicsWorld;
class EventSystem;
class SceneManager;
class Prefab;
class KeyValueStore;
class AudioSystem;
class RewardedAdsNetwork;
class AnalyticsClient;
class NotificationService;
class DeviceServices;
class Random;

struct EngineConfig {
    float fixed_delta_time = 1.0f / 60.0f;  // physics step
    int screen_width = 1080;                // pixels; the headless screen matches the canvas
    int screen_height = 1920;
    uint64_t seed = 1;
};

class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `real_dt` seconds (the fixed frame time when headless). Clocks accumulate in
    // double precision, so 60 steps of 1.0 / 60 make one second to within 1e-12.
    void step(double real_dt);

    const Time& time() const { return time_; }
    void set_time_scale(float scale) { time_.time_scale = scale < 0 ? 0 : scale; }
    void set_fixed_delta_time(float dt) { time_.fixed_delta_time = dt; }

    // Scene objects. A new object is a scene root unless given a parent.
    GameObject* create(std::string name, GameObject* parent = nullptr);
    GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Destroyed at the end of the frame (after late_update). Safe to call twice.
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Destroyed now; only for shutdown and scene unloading, never from inside a hook.
    void destroy_immediate(GameObject* object);

    // Active objects by name, or by a path from a root ("Canvas/Panel/Button").
    GameObject* find(std::string_view name_or_path) const;
    GameObject* find_with_tag(std::string_view tag) const;
    void find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Every component of type T on active objects, in hierarchy order.
    template <class T>
    void find_components(std::vector<T*>& out, bool include_inactive = false) const {
        for (auto& r : roots_) r->get_components_in_children<T>(out, include_inactive);
    }
    template <class T>
    T* find_component(bool include_inactive = false) const {
        for (auto& r : roots_)
            if (T* t = r->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }

    // Groups object creation so that awake() and on_enable() run only once the whole tree is
    // built, as when a prefab is instantiated.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e) : e_(e) { ++e_.build_depth_; }
        ~BuildScope() { e_.end_build(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& e_;
    };

    // Timed sequences with no owning component (they end only when stopped or done).
    SequenceHandle start_sequence(Sequence s) { return sequences_.start(std::move(s), nullptr); }
    SequenceRunner& sequences() { return sequences_; }

    Input& input() { return input_; }
    TweenManager& tweens() { return *tweens_; }
    PhysicsWorld& physics() { return *physics_; }
    const PhysicsWorld& physics() const { return *physics_; }
    EventSystem& ui() { return *ui_; }
    SceneManager& scenes() { return *scenes_; }
    KeyValueStore& store() { return *store_; }
    AudioSystem& audio() { return *audio_; }
    RewardedAdsNetwork& ads() { return *ads_; }
    AnalyticsClient& analytics() { return *analytics_; }
    NotificationService& notifications() { return *notifications_; }
    DeviceServices& device() { return *device_; }
    Random& random() { return *random_; }

    // Replacing a service (the app installs the durable store, tests install fakes).
    void set_store(std::unique_ptr<KeyValueStore> s);
    void set_audio(std::unique_ptr<AudioSystem> s);
    void set_ads(std::unique_ptr<RewardedAdsNetwork> s);
    void set_analytics(std::unique_ptr<AnalyticsClient> s);
    void set_notifications(std::unique_ptr<NotificationService> s);
    void set_device(std::unique_ptr<DeviceServices> s);

    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    void set_screen_size(int w, int h);

    // Number of components in the update list (for tests and the state dump).
    size_t updating_count() const { return updating_.size() - updating_holes_; }
    size_t object_count() const;

    // Removes every scene root that does not survive scene loads (used by the scene manager).
    void unload_scene_objects();

private:
    friend class GameObject;
    friend class Component;

    void on_component_attached(Component* c);
    void activate_component(Component* c);
    void deactivate_component(Component* c);
    void on_hierarchy_activated(GameObject* o);
    void on_hierarchy_deactivated(GameObject* o);
    void end_build();
    void add_to_update(Component* c);
    void remove_from_update(Component* c);
    void run_starts();
    void run_updates(bool late);
    void flush_destroyed();
    void tear_down(GameObject* o);
    void tear_down(Component* c);
    std::unique_ptr<GameObject> detach(GameObject* o);
    void adopt(std::unique_ptr<GameObject> o, GameObject* parent);

    Time time_;
    int screen_width_;
    int screen_height_;
    Input input_;
    SequenceRunner sequences_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<EventSystem> ui_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<RewardedAdsNetwork> ads_;
    std::unique_ptr<AnalyticsClient> analytics_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<DeviceServices> device_;
    std::unique_ptr<Random> random_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> updating_;
    size_t updating_holes_ = 0;
    std::vector<Ref<Component>> pending_start_;
    std::vector<Ref<Component>> pending_build_;
    std::vector<Ref<GameObject>> destroy_objects_;
    std::vector<Ref<Component>> destroy_components_;
    // Second buffers, swapped with the lists above so that steady frames allocate nothing.
    std::vector<Ref<Component>> scratch_starts_;
    std::vector<Ref<Component>> scratch_components_;
    std::vector<Ref<GameObject>> scratch_objects_;
    int build_depth_ = 0;
    bool in_update_ = false;
    bool tearing_down_ = false;
};

}  // namespace zg
