#pragma once
// A scene object: name, tag, layer, active flag, transform, children and components.
// Objects own their children and their components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace zg {

class Engine;
class Component;
class Prefab;

class GameObject final : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);
    // Sets the layer of this object and everything under it.
    void set_layer_recursive(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    GameObject* parent() const { return parent_; }
    // Moves the object under `parent` (nullptr: to the scene root). With keep_world the world
    // pose stays as it was; otherwise the local values are kept.
    void set_parent(GameObject* parent, bool keep_world = true);
    size_t child_count() const { return children_.size(); }
    GameObject* child(size_t i) const { return children_[i].get(); }
    size_t sibling_index() const;
    void set_sibling_index(size_t index);
    bool is_child_of(const GameObject* ancestor) const;
    // Finds a descendant by a path of names ("panel/button"), inactive ones included.
    GameObject* find(std::string_view path) const;
    // Depth-first search of the descendants for a name, inactive ones included.
    GameObject* find_deep(std::string_view name) const;
    // Path from the scene root, names joined by '/'.
    std::string path() const;

    template <class T, class... Args>
    T* add_component(Args&&... args);
    template <class T>
    T* get_component() const;
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Keeps this root object alive across scene loads.
    void dont_destroy_on_load();
    bool survives_scene_load() const { return persistent_; }
    bool destroy_pending() const { return destroy_pending_; }
    // The prefab this object was instantiated from, if any (the identity of its template).
    const Prefab* source_prefab() const { return prefab_; }
    void mark_destroy_pending_for_engine() {
        destroy_pending_ = true;
        for (auto& c : children_) c->mark_destroy_pending_for_engine();
    }

private:
    friend class Engine;
    friend class Transform;

    void attach_component(std::unique_ptr<Component> c);
    void refresh_active_in_hierarchy(bool parent_active);

    Engine& engine_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool persistent_ = false;
    bool destroy_pending_ = false;
    GameObject* parent_ = nullptr;
    const Prefab* prefab_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach_component(std::move(c));
    return raw;
}

template <class T>
T* GameObject::get_component() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) return t;
    return nullptr;
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (auto& ch : children_)
        if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::get_components_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroy_pending()) out.push_back(t);
    for (auto& ch : children_) ch->get_components_in_children<T>(out, include_inactive);
}

template <class T>
T* Component::get_component() const {
    return owner_->template get_component<T>();
}

}  // namespace zg
