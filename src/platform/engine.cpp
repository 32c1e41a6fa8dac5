/*
 * Runs the frame and moves components through awake, on_enable, start, the updates, on_disable and
 * on_destroy. Objects are owned as a tree under roots_, while updating_ and the pending lists only
 * refer to components. Attaching or activating leads to activate_component, which joins the update
 * list and queues the first start; disabling, deactivating and destroying lead to
 * deactivate_component. Flags on the component keep a stage from being delivered twice in a row.
 * Ordinary destruction is only queued, and flush_destroyed carries it out late in step.
 */
#include "platform/engine.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/services/analytics_client.h"
#include "platform/services/default_services.h"
#include "platform/services/device_services.h"
#include "platform/services/notification_service.h"
#include "platform/services/rewarded_ads_network.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"

namespace zg {

// Systems given *this receive an engine that is still being built: members assigned further down
// are null at that point, so the order matters to any constructor that reaches for another system.
Engine::Engine(const EngineConfig& config)
    : screen_width_(config.screen_width), screen_height_(config.screen_height), sequences_(*this) {
    time_.fixed_delta_time = config.fixed_delta_time;
    random_ = std::make_unique<Random>(config.seed);
    tweens_ = std::make_unique<TweenManager>(*this);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    ui_ = std::make_unique<EventSystem>(*this);
    scenes_ = std::make_unique<SceneManager>(*this);
    store_ = make_memory_store();
    audio_ = make_headless_audio(*this);
    device_ = make_headless_device(*this);
    ads_ = make_headless_ads(*this);
    analytics_ = make_local_analytics(*this);
    notifications_ = make_memory_notifications(*this);
}

Engine::~Engine() {
    tearing_down_ = true;
    while (!roots_.empty()) destroy_immediate(roots_.back().get());
    sequences_.stop_everything();
}

// Each setter frees the old service, so references taken earlier from the accessors dangle. The
// argument must not be null, as the accessors dereference it unchecked.
void Engine::set_store(std::unique_ptr<KeyValueStore> s) { store_ = std::move(s); }
void Engine::set_audio(std::unique_ptr<AudioSystem> s) { audio_ = std::move(s); }
void Engine::set_ads(std::unique_ptr<RewardedAdsNetwork> s) { ads_ = std::move(s); }
void Engine::set_analytics(std::unique_ptr<AnalyticsClient> s) { analytics_ = std::move(s); }
void Engine::set_notifications(std::unique_ptr<NotificationService> s) { notifications_ = std::move(s); }
void Engine::set_device(std::unique_ptr<DeviceServices> s) { device_ = std::move(s); }

void Engine::set_screen_size(int w, int h) {
    if (w > 0 && h > 0) {
        screen_width_ = w;
        screen_height_ = h;
    }
}

void Engine::step(double real_dt) {
    if (!(real_dt > 0)) real_dt = 0;  // also catches NaN
    ++time_.frame_count;
    time_.unscaled_delta_time = static_cast<float>(real_dt);
    time_.delta_time = static_cast<float>(real_dt * time_.time_scale);
    // The clocks add the double values, not the rounded floats above, so rounding doesn't build up
    // as fast. With real_dt 0.02 and scale 0.5, unscaled_time gains 0.02 and game_time 0.01.
    time_.unscaled_time += real_dt;
    time_.game_time += real_dt * time_.time_scale;

    input_.begin_frame();
    ui_->process(input_);

    device_->pump();
    ads_->pump();
    analytics_->pump();
    notifications_->pump();

    run_starts();
    run_updates(false);
    sequences_.tick();
    tweens_->update(time_.delta_time, time_.unscaled_delta_time);
    physics_->advance(time_.delta_time);
    run_updates(true);
    flush_destroyed();
    scenes_->end_of_frame();
}

// ---- objects ----

GameObject* Engine::create(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = o.get();
    adopt(std::move(o), parent);
    raw->active_in_hierarchy_ = parent ? parent->active_in_hierarchy_ : true;
    return raw;
}

GameObject* Engine::instantiate(const Prefab& prefab, GameObject* parent) {
    // Hooks wait for this scope to close on return, when the tree is complete. Inside an outer
    // scope they wait for that one instead.
    BuildScope scope(*this);
    GameObject* root = create(prefab.name(), parent);
    root->prefab_ = &prefab;
    prefab.build(*root);
    return root;
}

void Engine::adopt(std::unique_ptr<GameObject> o, GameObject* parent) {
    o->parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(o));
    else
        roots_.push_back(std::move(o));
}

std::unique_ptr<GameObject> Engine::detach(GameObject* o) {
    auto& list = o->parent_ ? o->parent_->children_ : roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() != o) continue;
        // Taken out before the erase, which would otherwise free the object; ownership passes to
        // the caller.
        std::unique_ptr<GameObject> mine = std::move(list[i]);
        list.erase(list.begin() + static_cast<long>(i));
        o->parent_ = nullptr;
        return mine;
    }
    return nullptr;
}

void Engine::destroy(GameObject* o) {
    if (!o || o->destroy_pending_) return;
    // Finds skip objects on their way out, like the destroyed objects they are about to be.
    o->mark_destroy_pending_for_engine();
    destroy_objects_.emplace_back(o);
}

void Engine::destroy(Component* c) {
    if (!c || c->destroy_pending_) return;
    c->destroy_pending_ = true;
    destroy_components_.emplace_back(c);
}

void Engine::destroy_immediate(GameObject* o) {
    if (!o) return;
    o->destroy_pending_ = true;
    tear_down(o);
}

void Engine::flush_destroyed() {
    // on_destroy may destroy more; keep going until nothing is left.
    while (!destroy_objects_.empty() || !destroy_components_.empty()) {
        // Swapped out before the walk, so whatever on_destroy queues lands in the other list and
        // gets its turn later in the loop. Components go first, because tearing down their object
        // would skip on_destroy for those already marked.
        scratch_components_.swap(destroy_components_);
        for (auto& r : scratch_components_)
            if (Component* c = r.get()) tear_down(c);
        scratch_components_.clear();
        scratch_objects_.swap(destroy_objects_);
        for (auto& r : scratch_objects_)
            if (GameObject* o = r.get()) tear_down(o);
        scratch_objects_.clear();
    }
    // Closes the holes in order and renumbers the rest: A, null, B becomes A, B, with B's
    // update_index_ going from 2 to 1.
    if (updating_holes_ > 0 && !in_update_) {
        size_t w = 0;
        for (Component* c : updating_) {
            if (!c) continue;
            c->update_index_ = static_cast<int32_t>(w);
            updating_[w++] = c;
        }
        updating_.resize(w);
        updating_holes_ = 0;
    }
}

void Engine::tear_down(Component* c) {
    if (c->owner_->active_in_hierarchy()) deactivate_component(c);
    sequences_.stop_all(c);
    if (c->awakened_) c->on_destroy();
    remove_from_update(c);
    auto& list = c->owner_->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            // Held in a local so the list is already shortened when the component is freed; c is
            // invalid after this block.
            auto mine = std::move(list[i]);
            list.erase(list.begin() + static_cast<long>(i));
            break;
        }
}

void Engine::tear_down(GameObject* o) {
    if (o->active_in_hierarchy_) {
        // on_hierarchy_deactivated changes only the flags of descendants, so the object's own is
        // cleared here. The on_disable walk over the tree finishes before the first on_destroy.
        o->active_in_hierarchy_ = false;
        on_hierarchy_deactivated(o);
    }
    struct Walk {
        static void destroy_hooks(Engine& e, GameObject* g) {
            for (auto& c : g->components_) {
                e.sequences_.stop_all(c.get());
                e.remove_from_update(c.get());
                if (c->awakened_ && !c->destroy_pending_) {
                    c->destroy_pending_ = true;
                    c->on_destroy();
                }
            }
            for (size_t i = 0; i < g->child_count(); ++i) {
                // Marked before its hooks run, so a destroy call on the child is ignored. A
                // parent's hooks run before its children's.
                g->child(i)->destroy_pending_ = true;
                destroy_hooks(e, g->child(i));
            }
        }
    };
    Walk::destroy_hooks(*this, o);
    std::unique_ptr<GameObject> mine = detach(o);
    mine.reset();
}

size_t Engine::object_count() const {
    struct Walk {
        static size_t count(const GameObject* g) {
            size_t n = 1;
            for (size_t i = 0; i < g->child_count(); ++i) n += count(g->child(i));
            return n;
        }
    };
    size_t n = 0;
    for (auto& r : roots_) n += Walk::count(r.get());
    return n;
}

void Engine::unload_scene_objects() {
    // Runs backwards because destroying a root erases its entry and shifts the later ones. The
    // bound is checked again since hooks run during each destroy and the list may have shrunk
    // further.
    for (size_t i = roots_.size(); i-- > 0;) {
        if (i >= roots_.size()) continue;
        if (!roots_[i]->persistent_) destroy_immediate(roots_[i].get());
    }
}

// ---- finding ----

static GameObject* find_by_name(const GameObject* g, std::string_view name) {
    if (!g->active_in_hierarchy() || g->destroy_pending()) return nullptr;
    if (g->name() == name) return const_cast<GameObject*>(g);
    for (size_t i = 0; i < g->child_count(); ++i)
        if (GameObject* f = find_by_name(g->child(i), name)) return f;
    return nullptr;
}

GameObject* Engine::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        size_t slash = name.find('/');
        std::string_view root = name.substr(0, slash);
        // Roots can share a name, so a path that fails in one moves on to the next. For
        // Canvas/Panel/Button the root is Canvas, and Panel/Button is looked up below it.
        for (auto& r : roots_) {
            if (r->name() != root || r->destroy_pending()) continue;
            GameObject* g = r->find(name.substr(slash + 1));
            if (g && g->active_in_hierarchy()) return g;
        }
        return nullptr;
    }
    for (auto& r : roots_)
        if (GameObject* g = find_by_name(r.get(), name)) return g;
    return nullptr;
}

// Works in two modes: with first set it stops at the first match and out may be null; without it,
// it appends each match, including those beneath another match.
static void collect_tag(const GameObject* g, std::string_view tag, std::vector<GameObject*>* out, GameObject** first) {
    if (!g->active_in_hierarchy() || g->destroy_pending()) return;
    if (g->compare_tag(tag)) {
        if (first) {
            *first = const_cast<GameObject*>(g);
            return;
        }
        out->push_back(const_cast<GameObject*>(g));
    }
    for (size_t i = 0; i < g->child_count(); ++i) {
        collect_tag(g->child(i), tag, out, first);
        if (first && *first) return;
    }
}

GameObject* Engine::find_with_tag(std::string_view tag) const {
    GameObject* first = nullptr;
    for (auto& r : roots_) {
        collect_tag(r.get(), tag, nullptr, &first);
        if (first) return first;
    }
    return nullptr;
}

void Engine::find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const {
    for (auto& r : roots_) collect_tag(r.get(), tag, &out, nullptr);
}

// ---- component life ----

void Engine::on_component_attached(Component* c) {
    if (build_depth_ > 0) {
        pending_build_.emplace_back(c);
        return;
    }
    // Left unawakened, it gets its awake later, when on_hierarchy_activated reaches it.
    if (!c->owner_->active_in_hierarchy()) return;
    c->awakened_ = true;
    c->awake();
    if (c->enabled_ && !c->destroy_pending_ && c->owner_->active_in_hierarchy()) activate_component(c);
}

void Engine::end_build() {
    // Nested scopes count down and only the outermost delivers the hooks: going from 2 to 1
    // returns here.
    if (--build_depth_ > 0) return;
    std::vector<Ref<Component>> pending;
    // Moved to a local since awake may open another build, which fills and empties pending_build_
    // itself.
    pending.swap(pending_build_);
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->awakened_ || c->destroy_pending_ || !c->owner_->active_in_hierarchy()) continue;
        c->awakened_ = true;
        c->awake();
    }
    // A second pass, so that on_enable comes after the awakes of the whole batch.
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || !c->awakened_ || !c->enabled_ || c->destroy_pending_ || !c->owner_->active_in_hierarchy()) continue;
        activate_component(c);
    }
}

void Engine::activate_component(Component* c) {
    if (c->enabled_called_) return;
    // Set before the hook, so a nested enable finds it and returns, and an on_enable is matched by
    // one on_disable.
    c->enabled_called_ = true;
    add_to_update(c);
    // Switching off and on before the first start can queue the component twice; run_starts skips
    // the second entry by started_.
    if (!c->started_) pending_start_.emplace_back(c);
    c->on_enable();
}

void Engine::deactivate_component(Component* c) {
    if (!c->enabled_called_) return;
    c->enabled_called_ = false;
    remove_from_update(c);
    c->on_disable();
}

void Engine::on_hierarchy_activated(GameObject* o) {
    if (build_depth_ > 0) {
        for (auto& c : o->components_) pending_build_.emplace_back(c.get());
    } else {
        // Indexed, since awake and on_enable may add components and so move the vector's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!o->active_in_hierarchy_) return;  // a hook switched the object off again
            if (c->destroy_pending_) continue;
            if (!c->awakened_) {
                c->awakened_ = true;
                c->awake();
            }
            if (c->enabled_ && o->active_in_hierarchy_) activate_component(c);
        }
    }
    for (size_t i = 0; i < o->children_.size(); ++i) {
        GameObject* ch = o->children_[i].get();
        if (!ch->active_self_ || ch->active_in_hierarchy_ || !o->active_in_hierarchy_) continue;
        ch->active_in_hierarchy_ = true;
        on_hierarchy_activated(ch);
    }
}

void Engine::on_hierarchy_deactivated(GameObject* o) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        deactivate_component(c);
        sequences_.stop_all(c);
    }
    for (size_t i = 0; i < o->children_.size(); ++i) {
        GameObject* ch = o->children_[i].get();
        if (!ch->active_in_hierarchy_) continue;
        ch->active_in_hierarchy_ = false;
        on_hierarchy_deactivated(ch);
    }
}

void Engine::add_to_update(Component* c) {
    if (c->update_index_ >= 0) return;
    c->update_index_ = static_cast<int32_t>(updating_.size());
    updating_.push_back(c);
}

void Engine::remove_from_update(Component* c) {
    if (c->update_index_ < 0) return;
    // Leaves a hole instead of erasing, so the other indices and a running update loop stay valid
    // until flush_destroyed packs the list.
    updating_[static_cast<size_t>(c->update_index_)] = nullptr;
    c->update_index_ = -1;
    ++updating_holes_;
}

void Engine::run_starts() {
    if (pending_start_.empty()) return;
    // Components enabled by a start hook go into the fresh list and start next frame.
    scratch_starts_.swap(pending_start_);
    for (auto& r : scratch_starts_) {
        Component* c = r.get();
        // One disabled before its start is dropped here; enabling it queues it again, as started_
        // is still false.
        if (!c || c->started_ || !c->enabled_called_ || c->destroy_pending_) continue;
        c->started_ = true;
        c->start();
    }
    scratch_starts_.clear();
}

void Engine::run_updates(bool late) {
    in_update_ = true;
    // Fixed at entry, so components appended by a hook wait for a later pass. Entries are read by
    // index, as an append may move the storage.
    const size_t n = updating_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updating_[i];
        if (!c || !c->started_) continue;
        if (late)
            c->late_update();
        else
            c->update();
    }
    in_update_ = false;
}

}  // namespace zg
