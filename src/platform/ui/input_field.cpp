/*
 * Edits a UTF-8 string by whole characters and keeps the two Text components in step with it.
 * Typing, erasing and set_text go through changed(), which refreshes the display and then raises
 * on_value_changed; the other setters only refresh. Focus is owned by the event system: focus()
 * and end_edit() ask it to move, and it calls back set_focused(), which raises on_end_edit.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace zg {
namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; 1 for a byte that starts none.
size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool is_control(std::string_view ch) {
    const auto c = static_cast<unsigned char>(ch[0]);
    return ch.size() == 1 && (c < 0x20 || c == 0x7F);
}

// `s` cut to at most `limit` characters (no cut for limit <= 0).
std::string_view clip(std::string_view s, int limit) {
    if (limit <= 0) return s;
    size_t at = 0;
    // The min keeps a sequence cut short at the end of the string from running past it. A limit of
    // 2 on "aéb" moves at to 1 and then 3, keeping three bytes.
    for (int n = 0; n < limit && at < s.size(); ++n)
        at += std::min(sequence_length(static_cast<unsigned char>(s[at])), s.size() - at);
    return s.substr(0, at);
}

}  // namespace

size_t utf8_length(std::string_view s) {
    size_t n = 0;
    for (size_t at = 0; at < s.size(); ++n) at += sequence_length(static_cast<unsigned char>(s[at]));
    return n;
}

void InputField::set_text(std::string_view text) {
    const std::string_view clipped = clip(text, character_limit_);
    // Compared after clipping: with a limit of 3, setting "abcd" over "abc" raises nothing.
    if (clipped == text_) return;
    text_.assign(clipped);
    changed();
}

void InputField::set_text_without_notify(std::string_view text) {
    text_.assign(clip(text, character_limit_));
    refresh_display();
}

void InputField::set_placeholder(std::string text) {
    placeholder_ = std::move(text);
    refresh_display();
}

void InputField::set_character_limit(int limit) {
    character_limit_ = limit > 0 ? limit : 0;
    // The clipped view is a prefix of text_ itself, so only its length is needed to cut in place.
    text_.resize(clip(text_, character_limit_).size());
    refresh_display();
}

void InputField::set_interactable(bool on) {
    interactable_ = on;
    // The flag is already off here, so an on_end_edit handler that calls focus() is refused.
    if (!on) end_edit();
}

void InputField::focus() {
    if (interactable_ && is_active_and_enabled()) engine().ui().set_focus(this);
}

void InputField::end_edit() {
    if (focused_) engine().ui().set_focus(nullptr);
}

void InputField::set_text_component(Text* text) {
    text_component_ = text;
    refresh_display();
}

void InputField::set_placeholder_component(Text* text) {
    placeholder_component_ = text;
    refresh_display();
}

Text* InputField::text_component() const { return text_component_.get(); }
Text* InputField::placeholder_component() const { return placeholder_component_.get(); }

bool InputField::insert(std::string_view utf8) {
    const size_t before = text_.size();
    size_t count = utf8_length(text_);
    for (size_t at = 0; at < utf8.size();) {
        const size_t len = std::min(sequence_length(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        const std::string_view ch = utf8.substr(at, len);
        at += len;
        if (is_control(ch)) continue;
        // Checked after control characters are skipped, so they never use up the limit.
        if (character_limit_ > 0 && count >= static_cast<size_t>(character_limit_)) break;
        text_.append(ch);
        ++count;
    }
    if (text_.size() == before) return false;
    changed();
    return true;
}

bool InputField::erase(int count) {
    const size_t before = text_.size();
    for (int i = 0; i < count && !text_.empty(); ++i) {
        size_t at = text_.size() - 1;
        // Back over continuation bytes to the start of the last character.
        while (at > 0 && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
        // For "é", stored as C3 A9, the loop steps back from A9 to C3 and both bytes go.
        text_.resize(at);
    }
    if (text_.size() == before) return false;
    changed();
    return true;
}

void InputField::on_pointer_down(const PointerEvent&) { focus(); }

void InputField::set_focused(bool focused) {
    if (focused_ == focused) return;
    // Set before the event, so end_edit() called from a handler does nothing and on_end_edit is
    // not raised twice.
    focused_ = focused;
    if (!focused) on_end_edit.invoke(text_);
}

void InputField::changed() {
    // The display comes first, so listeners find the Text components already up to date.
    refresh_display();
    on_value_changed.invoke(text_);
}

void InputField::refresh_display() {
    if (Text* t = text_component_.get()) t->set_text(text_);
    if (Text* p = placeholder_component_.get()) {
        p->set_text(placeholder_);
        p->set_enabled(text_.empty());
    }
}

}  // namespace zg
