// The on-screen joystick: a press puts its base under the finger, the axis follows the finger,
// and when nobody touches it the automation's (or keyboard's) axis shows through.
#include "platform/ui/joystick.h"
#include "ui_fixture.h"

using namespace zg;
using zg::testing::UiTest;

namespace {

class JoystickTest : public UiTest {
protected:
    JoystickTest() {
        // The joystick takes the lower half of the screen; a button sits over part of it.
        RectTransform* area = make_rect(root(), "JoyArea");
        area->set_anchors({0, 0}, {1, 0.5f});
        area->set_size_delta({0, 0});
        stick = make_joystick(area->game_object(), "Joystick");
        stick->set_radius(100);
        Button* play = make_button(root(), "Play", "Play");
        play->get_component<RectTransform>()->place({0.5f, 0}, {0, 100}, {300, 120});  // 1700..1820
    }
    Joystick* stick;
};

TEST_F(JoystickTest, AxisFollowsTheFingerFromWhereItWentDown) {
    press({300, 1200});
    frames(1);
    EXPECT_TRUE(stick->touched());
    EXPECT_EQ(stick->horizontal(), 0.0f);
    EXPECT_EQ(stick->knob_position(), Vec2(300, 1200));
    EXPECT_EQ(stick->base_position(), Vec2(300, 1200));

    struct Case {
        float finger_x, axis;
    };
    const Case cases[] = {{350, 0.5f}, {400, 1.0f}, {900, 1.0f}, {260, -0.4f}, {-50, -1.0f}, {300, 0.0f}};
    for (const Case& c : cases) {
        move({c.finger_x, 1200});
        frames(1);
        EXPECT_FLOAT_EQ(stick->horizontal(), c.axis) << "finger at x " << c.finger_x;
    }

    // The knob stays within the radius, the axis is per component.
    move({600, 800});
    frames(1);
    EXPECT_FLOAT_EQ(stick->horizontal(), 1.0f);
    EXPECT_FLOAT_EQ(stick->vertical(), 1.0f);  // up is positive
    const Vec2 knob = stick->knob_position();
    EXPECT_NEAR(glm::length(knob - Vec2(300, 1200)), 100.0f, 1e-3f);

    release();
    frames(1);
    EXPECT_FALSE(stick->touched());
    EXPECT_EQ(stick->horizontal(), 0.0f);
}

TEST_F(JoystickTest, UntouchedItReportsTheInputAxis) {
    engine.input().set_joystick_axis(0.3f);
    EXPECT_FLOAT_EQ(stick->horizontal(), 0.3f);
    // The knob shows that value, from the centre of the area.
    EXPECT_NEAR(stick->knob_position().x, 540.0f + 30.0f, 1e-3f);
    EXPECT_NEAR(stick->knob_position().y, 1440.0f, 1e-3f);

    // A finger on the joystick overrides it; lifting the finger brings it back.
    press({500, 1300});
    frames(1);
    move({475, 1300});
    frames(1);
    EXPECT_FLOAT_EQ(stick->horizontal(), -0.25f);
    release();
    frames(1);
    EXPECT_FLOAT_EQ(stick->horizontal(), 0.3f);
    engine.input().set_joystick_axis(-2.0f);
    EXPECT_FLOAT_EQ(stick->horizontal(), -1.0f);
}

TEST_F(JoystickTest, APressElsewhereDoesNotTouchIt) {
    press({540, 1750});  // on the button over the area
    frames(1);
    EXPECT_FALSE(stick->touched());
    move({900, 1400});
    frames(1);
    EXPECT_EQ(stick->horizontal(), 0.0f);
    release();
    frames(1);
    // A tap within one frame leaves it untouched too.
    press({300, 1200});
    release();
    frames(1);
    EXPECT_FALSE(stick->touched());
    // Hidden mid-press, it lets go.
    press({300, 1200});
    frames(1);
    stick->game_object().set_active(false);
    EXPECT_FALSE(stick->touched());
}

}  // namespace
