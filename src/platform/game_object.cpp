/*
 * Maintains a tree of scene objects in which a parent owns its children and the engine holds the
 * roots. Reparenting passes ownership through the engine's detach and adopt, then settles the
 * transform and the active state. That state is cached as the object's own flag combined with its
 * parent's, so a change to either goes through refresh_active_in_hierarchy. Name searches skip
 * objects already marked for destruction.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/engine.h"

namespace zg {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

void GameObject::set_layer(int layer) {
    if (layer >= 0 && layer < 32) layer_ = layer;
}

void GameObject::set_layer_recursive(int layer) {
    set_layer(layer);
    for (auto& c : children_) c->set_layer_recursive(layer);
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    // A root has no parent to switch it off, so it is treated as having an active one.
    refresh_active_in_hierarchy(parent_ ? parent_->active_in_hierarchy_ : true);
}

void GameObject::refresh_active_in_hierarchy(bool parent_active) {
    bool now = active_self_ && parent_active;
    // An unchanged result ends here, so the engine hears only of real transitions, such as none
    // when a child is enabled under an inactive parent.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    if (now)
        engine_.on_hierarchy_activated(this);
    else
        engine_.on_hierarchy_deactivated(this);
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
    // Refusing the object itself and its descendants keeps the tree free of cycles, which the
    // walks up parent_ need in order to end.
    if (parent == parent_ || parent == this || (parent && parent->is_child_of(this))) return;
    // The world values are read before detaching, while the old parent still determines them.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 scale = transform_.lossy_scale();

    std::unique_ptr<GameObject> self = engine_.detach(this);
    engine_.adopt(std::move(self), parent);

    if (keep_world) {
        transform_.set_position(pos);
        transform_.set_rotation(rot);
        Vec3 ps = parent ? parent->transform_.lossy_scale() : Vec3(1);
        // World scale is divided by the parent's per axis: 6 under a parent of 2 gives a local 3.
        // A zero parent axis cannot be divided by, so the world value is taken as it is.
        transform_.set_local_scale(Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                        ps.z != 0 ? scale.z / ps.z : scale.z));
    } else {
        transform_.dirty_ = false;
        transform_.mark_dirty();
    }
    refresh_active_in_hierarchy(parent ? parent->active_in_hierarchy_ : true);
}

size_t GameObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : engine_.roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::set_sibling_index(size_t index) {
    auto& list = parent_ ? parent_->children_ : engine_.roots_;
    size_t from = sibling_index();
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    // Ownership leaves the slot before the erase, so only an empty pointer is destroyed. In [A, B,
    // C, D], moving A to index 2 gives [B, C, A, D].
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<long>(from));
    list.insert(list.begin() + static_cast<long>(index), std::move(self));
}

bool GameObject::is_child_of(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        // Each round resolves one name to the first matching child and never backtracks, so a
        // later sibling of the same name is not tried. An empty path leaves `at` on this object
        // and yields null.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part && !c->destroy_pending_) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::find_deep(std::string_view name) const {
    for (auto& c : children_) {
        // Skipping a pending child skips its whole subtree too.
        if (c->destroy_pending_) continue;
        if (c->name_ == name) return c.get();
        if (GameObject* g = c->find_deep(name)) return g;
    }
    return nullptr;
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void GameObject::dont_destroy_on_load() {
    // Only scene roots can survive a load; a child goes with its root.
    if (parent_) set_parent(nullptr, true);
    persistent_ = true;
}

void GameObject::attach_component(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before the engine is told, so the component already knows its object by
    // then.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    engine_.on_component_attached(raw);
}

}  // namespace zg
