// Press, release, click, drag and enter/exit as the finger moves over the controls.
#include "ui_fixture.h"

using namespace zg;
using zg::testing::Lines;
using zg::testing::Recorder;
using zg::testing::UiTest;

namespace {

class PointerTest : public UiTest {
protected:
    PointerTest() {
        screen = &layer(root(), "Screen");
        a = control(*screen, "a", {100, 100, 200, 200});
        b = control(*screen, "b", {500, 100, 200, 200});
    }
    // What happened in the next frame.
    Lines frame() {
        log.clear();
        frames(1);
        return log;
    }
    GameObject* screen;
    Recorder* a;
    Recorder* b;
};

TEST_F(PointerTest, ReleaseOverThePressedControlClicks) {
    press({150, 150});
    EXPECT_EQ(frame(), (Lines{"a.enter", "a.down"}));
    EXPECT_EQ(ui().pressed_object(), &a->game_object());
    EXPECT_EQ(frame(), (Lines{}));  // held still: nothing new
    move({160, 170});
    release();
    EXPECT_EQ(frame(), (Lines{"a.up", "a.click", "a.exit"}));
    EXPECT_EQ(a->last.position, Vec2(160, 170));
    EXPECT_EQ(a->last.press_position, Vec2(150, 150));
    EXPECT_EQ(ui().pressed_object(), nullptr);
}

TEST_F(PointerTest, ReleaseElsewhereDoesNotClick) {
    press({150, 150});
    frames(1);
    move({600, 150});  // over b
    EXPECT_EQ(frame(), (Lines{"a.exit", "b.enter"}));
    release();
    EXPECT_EQ(frame(), (Lines{"a.up", "b.exit"}));  // b was never pressed: no down, up or click
    // Coming back before the release clicks after all.
    press({150, 150});
    frames(1);
    move({600, 150});
    frames(1);
    move({150, 150});
    frames(1);
    release();
    EXPECT_EQ(frame(), (Lines{"a.up", "a.click", "a.exit"}));
}

TEST_F(PointerTest, APressOffEveryHandlerClicksNothing) {
    press({900, 1500});  // the board
    EXPECT_EQ(frame(), (Lines{}));
    move({150, 150});
    EXPECT_EQ(frame(), (Lines{"a.enter"}));
    release();
    EXPECT_EQ(frame(), (Lines{"a.exit"}));
}

TEST_F(PointerTest, ATapWithinOneFrameClicks) {
    press({150, 150});
    release();
    EXPECT_EQ(frame(), (Lines{"a.enter", "a.down", "a.up", "a.click", "a.exit"}));
    // Lifted and put down again within one frame: the old press ends, the new one begins.
    press({150, 150});
    frames(1);
    release();
    press({600, 150});
    EXPECT_EQ(frame(), (Lines{"a.up", "a.click", "a.exit", "b.enter", "b.down"}));
    EXPECT_EQ(ui().pressed_object(), &b->game_object());
}

TEST_F(PointerTest, ButtonClicksOnlyWhenInteractable) {
    Button* buy = make_button(*screen, "Buy", "Buy");
    buy->get_component<RectTransform>()->place({0, 1}, {100, -600}, {300, 120});
    // Something under the button that would take the press if the button let it through.
    control(*screen, "under", {100, 600, 300, 120});
    buy->game_object().set_sibling_index(screen->child_count() - 1);
    Lines events;
    buy->on_press.add([&] { events.push_back("press"); });
    buy->on_release.add([&] { events.push_back("release"); });
    buy->on_click.add([&] { events.push_back("click"); });

    press({200, 650});
    frames(1);
    EXPECT_TRUE(buy->pressed());
    EXPECT_EQ(buy->tint(), Color(0.78f, 0.78f, 0.78f, 1.0f));
    release();
    frames(1);
    EXPECT_EQ(events, (Lines{"press", "release", "click"}));

    events.clear();
    log.clear();
    buy->set_interactable(false);
    press({200, 650});
    release();
    frames(1);
    EXPECT_EQ(events, (Lines{}));
    EXPECT_EQ(log, (Lines{}));  // swallowed: "under" saw nothing
    EXPECT_TRUE(ui().is_over_ui({200, 650}));
    buy->click();
    EXPECT_EQ(events, (Lines{}));
}

TEST_F(PointerTest, EnterAndExitFollowAHeldFinger) {
    // A drop zone and its picture; the finger starts on the board, as a dragged unit does.
    Recorder* zone = control(*screen, "zone", {100, 1600, 880, 200});
    place(zone->game_object(), "picture", {0, 0, 880, 200});
    press({540, 1000});
    EXPECT_EQ(frame(), (Lines{}));
    move({540, 1700});
    EXPECT_EQ(frame(), (Lines{"zone.enter"}));
    EXPECT_TRUE(ui().is_hovered(&zone->game_object()));
    move({200, 1650});  // still over the picture, a child: no exit
    EXPECT_EQ(frame(), (Lines{}));
    move({540, 1000});
    EXPECT_EQ(frame(), (Lines{"zone.exit"}));
    move({540, 1700});
    EXPECT_EQ(frame(), (Lines{"zone.enter"}));
    release();
    EXPECT_EQ(frame(), (Lines{"zone.exit"}));  // touch: the finger is gone
    move({540, 1650});
    EXPECT_EQ(frame(), (Lines{}));  // a lifted finger hovers nothing
}

TEST_F(PointerTest, NestedHandlersStayHoveredWhileTheFingerIsInside) {
    Recorder* inner = control(a->game_object(), "inner", {0, 0, 50, 50});
    press({250, 250});
    EXPECT_EQ(frame(), (Lines{"a.enter", "a.down"}));
    move({110, 110});
    EXPECT_EQ(frame(), (Lines{"inner.enter"}));
    move({250, 250});
    EXPECT_EQ(frame(), (Lines{"inner.exit"}));
    move({110, 110});
    release();
    // Pressed on the parent, released over the child: the nearest handler is the child's, so
    // there is no click.
    EXPECT_EQ(frame(), (Lines{"inner.enter", "a.up", "inner.exit", "a.exit"}));
    (void)inner;
}

TEST_F(PointerTest, MouseHoverWithoutPress) {
    ui().set_hover_without_press(true);
    move({150, 150});
    EXPECT_EQ(frame(), (Lines{"a.enter"}));
    press({150, 150});
    release();
    EXPECT_EQ(frame(), (Lines{"a.down", "a.up", "a.click"}));  // still hovered after release
    move({600, 150});
    EXPECT_EQ(frame(), (Lines{"a.exit", "b.enter"}));
}

TEST_F(PointerTest, DragsBeginPastTheThreshold) {
    Recorder* list = control(*screen, "list", {0, 800, 1080, 800}, true);
    Recorder* item = control(list->game_object(), "item", {100, 100, 300, 100});
    (void)item;
    press({200, 950});
    EXPECT_EQ(frame(), (Lines{"item.enter", "list.enter", "item.down"}));
    move({200, 955});  // under the threshold of 10 pixels
    EXPECT_EQ(frame(), (Lines{}));
    move({200, 975});
    // The list takes the drag and with it the press: the item is let go without a click.
    EXPECT_EQ(frame(), (Lines{"list.begin_drag", "item.up", "list.drag"}));
    EXPECT_EQ(list->last.delta, Vec2(0, 20));
    EXPECT_TRUE(list->last.dragging);
    EXPECT_EQ(frame(), (Lines{}));  // not moving: no drag event
    move({200, 1000});
    EXPECT_EQ(frame(), (Lines{"list.drag"}));
    EXPECT_EQ(list->last.delta, Vec2(0, 25));
    release();
    EXPECT_EQ(frame(), (Lines{"list.end_drag", "item.exit", "list.exit"}));
}

TEST_F(PointerTest, AControlThatDragsItselfKeepsItsClick) {
    Recorder* knob = control(*screen, "knob", {100, 800, 200, 200}, true);
    (void)knob;
    press({150, 850});
    frames(1);
    move({250, 850});
    log.clear();
    frames(1);
    EXPECT_EQ(log, (Lines{"knob.begin_drag", "knob.drag"}));
    move({150, 850});
    frames(1);
    release();
    EXPECT_EQ(frame(), (Lines{"knob.up", "knob.click", "knob.end_drag", "knob.exit"}));
}

// Hides its own screen when clicked, as a close button does.
class Closer : public Component, public PointerHandler {
public:
    void on_pointer_click(const PointerEvent&) override {
        game_object().parent()->set_active(false);
        ++clicks;
    }
    int clicks = 0;
};

TEST_F(PointerTest, AHandlerMayHideWhatItIsIn) {
    GameObject& popup = layer(root(), "Popup");
    Image* close = place(popup, "close", {100, 100, 100, 100});
    Closer* closer = close->game_object().add_component<Closer>();
    press({150, 150});
    release();
    frame();
    EXPECT_EQ(closer->clicks, 1);
    EXPECT_FALSE(popup.active_in_hierarchy());
    // The control below the popup gets the next tap.
    press({150, 150});
    release();
    EXPECT_EQ(frame(), (Lines{"a.enter", "a.down", "a.up", "a.click", "a.exit"}));
}

TEST_F(PointerTest, EventsReachEveryActiveHandlerOnTheObject) {
    Lines second;
    a->game_object().add_component<Recorder>(second, "a2");
    Recorder* off = a->game_object().add_component<Recorder>(second, "off");
    off->set_enabled(false);
    press({150, 150});
    release();
    frames(1);
    EXPECT_EQ(second, (Lines{"a2.enter", "a2.down", "a2.up", "a2.click", "a2.exit"}));
}

}  // namespace
