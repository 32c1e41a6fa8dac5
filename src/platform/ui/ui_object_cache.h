#pragma once
// What a walk of the UI needs of each object (its RectTransform, its Graphic, a Canvas on it),
// found once by casting its components and then kept, so that hit tests over a busy screen do
// not cast every component of every object every frame.
//
// An entry is indexed by the object's registry slot and trusted while the object (by generation)
// and its number of components are unchanged and every component it names is still alive (the
// references are generation-checked). The UI's own components also mark their object on awake,
// for the rare swap of one component for another within a frame.
#include <cstdint>
#include <vector>

#include "platform/object.h"

namespace zg {

class GameObject;
class RectTransform;
class Graphic;
class Canvas;

class UiObjectCache {
public:
    struct Parts {
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;  // the object's Graphic (one per object), enabled or not
        Canvas* canvas = nullptr;
    };

    Parts lookup(const GameObject& object);
    void invalidate(const GameObject& object);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        uint32_t generation = 0;  // 0: empty
        uint32_t component_count = 0;
        Ref<RectTransform> rect;
        Ref<Graphic> graphic;
        Ref<Canvas> canvas;
        bool has_rect = false, has_graphic = false, has_canvas = false;
    };
    static Parts scan(const GameObject& object, Entry& entry);

    std::vector<Entry> entries_;
};

}  // namespace zg
