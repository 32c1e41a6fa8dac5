#pragma once
// A one-line text entry. A press on it gives it the focus; while focused, what the player types
// (EventSystem::type_text, erase_text) edits it and raises on_value_changed; losing the focus
// (EventSystem::commit, a press elsewhere, the field switched off) raises on_end_edit with the
// text. character_limit counts characters (UTF-8 code points), 0 for none.
//
// The field draws through two optional Text components it keeps up to date: one showing the
// text, one showing the placeholder while the text is empty.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/ui_event.h"

namespace zg {

class Text;

class InputField : public Component, public PointerHandler {
public:
    const std::string& text() const { return text_; }
    // Cut to the limit; raises on_value_changed when the text changes.
    void set_text(std::string_view text);
    void set_text_without_notify(std::string_view text);
    const std::string& placeholder() const { return placeholder_; }
    void set_placeholder(std::string text);
    int character_limit() const { return character_limit_; }
    // Also cuts the current text to the new limit (without raising on_value_changed).
    void set_character_limit(int limit);

    bool interactable() const override { return interactable_; }
    void set_interactable(bool on);
    bool focused() const { return focused_; }
    void focus();
    // Gives up the focus, raising on_end_edit (nothing when not focused).
    void end_edit();

    UiEvent<const std::string&> on_value_changed;
    UiEvent<const std::string&> on_end_edit;

    void set_text_component(Text* text);
    void set_placeholder_component(Text* text);
    Text* text_component() const;
    Text* placeholder_component() const;

    // Typing, as the EventSystem forwards it: printable characters are appended up to the
    // limit, control characters dropped. True when the text changed.
    bool insert(std::string_view utf8);
    // Removes the last `count` characters. True when the text changed.
    bool erase(int count = 1);

    void on_pointer_down(const PointerEvent& e) override;
    void on_disable() override { end_edit(); }

private:
    friend class EventSystem;
    // Called by the EventSystem as the focus moves.
    void set_focused(bool focused);
    void changed();
    void refresh_display();

    std::string text_;
    std::string placeholder_;
    int character_limit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    Ref<Text> text_component_;
    Ref<Text> placeholder_component_;
};

// Characters (UTF-8 code points) in `s`; a stray byte counts as one.
size_t utf8_length(std::string_view s);

}  // namespace zg
