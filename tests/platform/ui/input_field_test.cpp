// Typing into a text field: focus, the character limit, editing, and the end of an edit.
#include "platform/ui/input_field.h"
#include "ui_fixture.h"

using namespace zg;
using zg::testing::Lines;
using zg::testing::UiTest;

namespace {

// What the field reported; a base, so it outlives the engine, whose teardown ends the edit.
struct FieldReports {
    Lines changes, ends;
};

class InputFieldTest : public FieldReports, public UiTest {
protected:
    InputFieldTest() {
        field = make_input_field(root(), "LevelInput", "Level");
        field->get_component<RectTransform>()->place({0, 1}, {100, -100}, {600, 100});  // 100..700, 100..200
        field->on_value_changed.add([this](const std::string& t) { changes.push_back(t); });
        field->on_end_edit.add([this](const std::string& t) { ends.push_back(t); });
        Button* go = make_button(root(), "Go", "Go");
        go->get_component<RectTransform>()->place({0, 1}, {100, -300}, {300, 100});  // 100..400, 300..400
    }
    void tap(Vec2 p) {
        press(p);
        release();
        frames(1);
    }
    InputField* field;
};

TEST_F(InputFieldTest, TypingNeedsTheFocus) {
    EXPECT_FALSE(ui().type_text("12"));
    EXPECT_EQ(field->text(), "");
    tap({300, 150});
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(ui().focused_field(), field);
    EXPECT_TRUE(ui().type_text("12"));
    EXPECT_TRUE(ui().type_text("3"));
    EXPECT_TRUE(ui().erase_text());
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(changes, (Lines{"12", "123", "12"}));  // one change per edit
    EXPECT_TRUE(ui().commit());
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ends, (Lines{"12"}));
    EXPECT_FALSE(ui().commit());
    EXPECT_FALSE(ui().type_text("4"));
}

TEST_F(InputFieldTest, TheLimitCountsCharacters) {
    field->set_character_limit(5);
    field->focus();
    ui().type_text("h\xC3\xA9llo world");  // "héllo world"
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(utf8_length(field->text()), 5u);
    ui().erase_text(4);
    EXPECT_EQ(field->text(), "h");
    ui().type_text("\n\t\xE2\x82\xAC");  // control characters are dropped, the euro sign kept
    EXPECT_EQ(field->text(), "h\xE2\x82\xAC");
    field->set_text("abcdefgh");
    EXPECT_EQ(field->text(), "abcde");
    field->set_character_limit(2);
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    tap({300, 150});
    ui().type_text("7");
    tap({200, 350});  // the Go button
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ends, (Lines{"7"}));
    // A second tap on the focused field keeps the focus and does not end the edit.
    tap({300, 150});
    tap({300, 150});
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(ends, (Lines{"7"}));
    // Hiding the field ends it too.
    field->game_object().set_active(false);
    EXPECT_EQ(ends, (Lines{"7", "7"}));
    EXPECT_EQ(ui().focused_field(), nullptr);
}

TEST_F(InputFieldTest, ALockedFieldTakesNoFocus) {
    field->set_interactable(false);
    tap({300, 150});
    EXPECT_FALSE(field->focused());
    field->set_interactable(true);
    tap({300, 150});
    field->set_interactable(false);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ends, (Lines{""}));
}

TEST_F(InputFieldTest, ShowsTheTextOrThePlaceholder) {
    Text* text = field->text_component();
    Text* hint = field->placeholder_component();
    ASSERT_TRUE(text && hint);
    EXPECT_EQ(hint->text(), "Level");
    EXPECT_TRUE(hint->enabled());
    field->set_text("12");
    EXPECT_EQ(text->text(), "12");
    EXPECT_FALSE(hint->enabled());
    field->set_text_without_notify("");
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(changes, (Lines{"12"}));
}

}  // namespace
