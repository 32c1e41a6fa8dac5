#pragma once
// The components the UI feature draws from on each object (its Image or Text, and a Button,
// InputField or Joystick beside it), found once by casting and then kept, as the toolkit's own
// UiObjectCache does for the hit test: a busy screen is drawn without casting every component of
// every object every frame. An entry is trusted while the object (by generation) and its number
// of components are unchanged and every part it names is alive.
#include <cstdint>
#include <vector>

#include "platform/object.h"

namespace zg {

class GameObject;
class Image;
class Text;
class Button;
class InputField;
class Joystick;

class UiPartCache {
public:
    struct Parts {
        Image* image = nullptr;
        Text* text = nullptr;
        Button* button = nullptr;
        InputField* input = nullptr;
        Joystick* joystick = nullptr;
    };

    Parts lookup(const GameObject& object);

private:
    struct Entry {
        uint32_t generation = 0;  // 0: empty
        uint32_t component_count = 0;
        uint8_t present = 0;  // a bit per part found
        Ref<Image> image;
        Ref<Text> text;
        Ref<Button> button;
        Ref<InputField> input;
        Ref<Joystick> joystick;
    };
    static Parts scan(const GameObject& object, Entry& entry);

    std::vector<Entry> entries_;
};

}  // namespace zg
