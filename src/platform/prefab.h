#pragma once
// A named builder of an object tree: the template that pools and spawners instantiate.
// The prefab object itself is the template's identity.
#include <functional>
#include <string>

namespace zg {

class GameObject;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    // Fills `root` (already created and named) with children and components.
    void build(GameObject& root) const {
        if (build_) build_(root);
    }

private:
    std::string name_;
    Builder build_;
};

}  // namespace zg
