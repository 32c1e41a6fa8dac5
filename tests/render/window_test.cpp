// The window's life (open, close, quit, no display) and the pointer as the window feeds it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/services/device_services.h"
#include "platform/services/lifecycle_events.h"
#include "render/window/pointer_events.h"
#include "render/window/window.h"
#include "support/scoped_env.h"

namespace zg {
namespace {

using zg::testing::ScopedEnv;

// Two rounds, because the second open succeeds only if the first window gave back all it held when
// it was destroyed at the end of its round.
TEST(WindowLife, OpensClosesAndOpensAgain) {
    // A normal window on SDL's offscreen driver, asked for as CI does.
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    for (int round = 0; round < 2; ++round) {
        std::string error;
        WindowConfig config;
        config.width = 360;
        config.height = 640;
        auto window = Window::open(config, error);
        ASSERT_TRUE(window) << error;
        EXPECT_STREQ(window->video_driver(), "offscreen");
        EXPECT_EQ(window->drawable_width(), 360);
        EXPECT_EQ(window->drawable_height(), 640);

        // Only one window may exist at a time. The second open must return nothing and give its
        // reason, and the checks that follow show that the first window still works.
        std::string second_error;
        EXPECT_FALSE(Window::open(config, second_error));
        EXPECT_EQ(second_error, "a window is already open");

        // A new engine has its own default screen size. Pumping the events hands it the window's
        // drawable size, even when no input is waiting.
        Engine engine;
        EXPECT_TRUE(window->pump_events(engine));
        EXPECT_EQ(engine.screen_width(), 360);
        EXPECT_EQ(engine.screen_height(), 640);
        window->swap();

        // The quit goes through SDL's own queue, as a click on the close button would. pump_events
        // reports it by returning false, and close_requested tells the same to code that did not
        // see that return value.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(window->pump_events(engine));
        EXPECT_TRUE(window->close_requested());
    }
    // Both windows are gone by now, so the video subsystem's bit must be clear.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "closing the window leaves SDL's video running";
}

// With no display SDL quietly falls back to its offscreen driver; the window must say so instead.
TEST(WindowLife, NoDisplaySaysHowToRunHeadless) {
    // The driver's name is cleared along with both display variables, since a name left over from
    // the surrounding environment would pick a driver and hide the case under test.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr), x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    std::string error;
    auto window = Window::open({}, error);
    // SDL can find a real display by other means than these variables. An open window then proves
    // nothing about the message, so the test is skipped, not failed.
    if (window) GTEST_SKIP() << "this machine has a display without X or Wayland: " << window->video_driver();
    EXPECT_NE(error.find("no display available"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

// SDL reads this variable when it chooses a driver, so getting "offscreen" while it says x11 shows
// that the config's flag takes precedence.
TEST(WindowLife, OffscreenWinsOverTheEnvironment) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    std::string error;
    WindowConfig config;
    config.offscreen = true;
    auto window = Window::open(config, error);
    ASSERT_TRUE(window) << error;
    EXPECT_STREQ(window->video_driver(), "offscreen");
}

// The window's mouse clicks reach the game as the finger, scaled from window to screen pixels.
TEST(WindowLife, MouseClickReachesTheEngineInScreenPixels) {
    std::string error;
    WindowConfig config;
    config.offscreen = true;
    auto window = Window::open(config, error);
    ASSERT_TRUE(window) << error;
    Engine engine;  // screen 1080 x 1920 until the window says otherwise
    // Zeroing the event leaves its mouse id at 0, an ordinary mouse. SDL_TOUCH_MOUSEID there would
    // mark a click made up from a touch, which is ignored.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    SDL_PushEvent(&down);
    ASSERT_TRUE(window->pump_events(engine));
    // The pump also sets the screen to the window's default width of 540. Window and screen now
    // match, so the click at (100, 200) arrives unchanged and not doubled for a 1080-pixel screen.
    EXPECT_EQ(engine.screen_width(), 540);
    // The press shows in the engine's input once a frame has begun, so step must come between the
    // pump and the checks.
    engine.step(1.0 / 60);
    EXPECT_TRUE(engine.input().pointer_down());
    EXPECT_EQ(engine.input().pointer_position(), Vec2(100, 200));
}

TEST(WindowLife, MinimisingIsGoingToTheBackground) {
    std::string error;
    WindowConfig config;
    config.offscreen = true;
    auto window = Window::open(config, error);
    ASSERT_TRUE(window) << error;
    Engine engine;
    std::vector<bool> heard;
    // Records each call in order, so a repeated notice would show as an extra entry and not only
    // as a final state.
    engine.device().lifecycle().add_pause_listener([&heard](bool paused) { heard.push_back(paused); });
    auto push = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT_MINIMIZED);  // once is enough
    // Minimising is not closing: the pump still returns true.
    ASSERT_TRUE(window->pump_events(engine));
    engine.step(1.0 / 60);
    EXPECT_TRUE(engine.device().lifecycle().paused());
    push(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(window->pump_events(engine));
    engine.step(1.0 / 60);
    EXPECT_FALSE(engine.device().lifecycle().paused());
    // Two minimise events and one restore give exactly one pause and one resume.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(WindowSize, ParsesWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Either case of the x will do, but signs, spaces, a missing side or a third number are
    // refused. 10x10 and 99999x960 are well formed and refused for their size alone.
    const Case cases[] = {{"540x960", true, 540, 960}, {"720X1280", true, 720, 1280}, {"540", false, 0, 0},
                          {"x960", false, 0, 0},       {"540x", false, 0, 0},         {"540x960x2", false, 0, 0},
                          {"-540x960", false, 0, 0},   {"10x10", false, 0, 0},        {"99999x960", false, 0, 0},
                          {"540 x 960", false, 0, 0}};
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::string error;
        EXPECT_EQ(parse_window_size(c.text, w, h, error), c.ok) << c.text;
        // The sizes are compared only after a success. A refusal is judged by its message, which
        // must quote the text it was given.
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
}

// ---- the pointer, event by event ----

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose motion and button members are laid out differently, so the fields
    // must be written through the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Touch positions are fractions of the window, from 0 to 1, where the mouse's are in points: (0.5,
// 0.25) on a 1080 x 1920 screen is pixel (540, 480).
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}

// What the game sees in one frame. down and up mark the frame of the press and of the lift, while
// held is the state once the frame's events are in, so a tap within one frame has down and up but
// not held.
struct Frame {
    bool down, held, up;
    Vec2 position;
};

struct PointerCase {
    // Also becomes the test's name, so keep it unique and made of letters, digits and spaces.
    const char* name;
    std::vector<std::vector<SDL_Event>> frames;  // events delivered before each frame
    // Needs an entry for every inner list of frames, as the test reads both with the same index.
    std::vector<Frame> expect;
};
// GoogleTest finds this by its name and prints the case's name with it, where it would otherwise
// dump the struct's raw bytes.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

// The window is 540 x 960 points and the screen 1080 x 1920 pixels: positions double.
const PointerCase kPointerCases[] = {
    {"mouse drag",
     {{mouse(SDL_MOUSEBUTTONDOWN, 10, 20)}, {mouse(SDL_MOUSEMOTION, 30, 40)}, {mouse(SDL_MOUSEBUTTONUP, 35, 45)}},
     {{true, true, false, {20, 40}}, {false, true, false, {60, 80}}, {false, false, true, {70, 90}}}},
    {"motion without a button is no finger", {{mouse(SDL_MOUSEMOTION, 30, 40)}}, {{false, false, false, {0, 0}}}},
    {"second button is the same finger",
     {{mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONDOWN, 12, 12, SDL_BUTTON_RIGHT)},
      {mouse(SDL_MOUSEBUTTONUP, 12, 12)},
      {mouse(SDL_MOUSEBUTTONUP, 14, 14, SDL_BUTTON_RIGHT)}},
     {{true, true, false, {20, 20}}, {false, true, false, {20, 20}}, {false, false, true, {28, 28}}}},
    {"touch drag",
     {{finger(SDL_FINGERDOWN, 0.5f, 0.25f)},
      {finger(SDL_FINGERMOTION, 0.75f, 0.5f)},
      {finger(SDL_FINGERUP, 1.0f, 1.0f)}},
     {{true, true, false, {540, 480}}, {false, true, false, {810, 960}}, {false, false, true, {1080, 1920}}}},
    {"mouse made up from a touch is ignored",
     {{finger(SDL_FINGERDOWN, 0.5f, 0.5f), mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
      {mouse(SDL_MOUSEMOTION, 0, 0, 0, SDL_TOUCH_MOUSEID),
       mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
     {{true, true, false, {540, 960}}, {false, true, false, {540, 960}}}},
    {"second finger is ignored",
     {{finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1), finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2)},
      {finger(SDL_FINGERMOTION, 0.2f, 0.2f, 2), finger(SDL_FINGERUP, 0.2f, 0.2f, 2)},
      {finger(SDL_FINGERUP, 0.25f, 0.25f, 1)}},
     {{true, true, false, {540, 960}}, {false, true, false, {540, 960}}, {false, false, true, {270, 480}}}},
    {"tap within one frame",
     {{mouse(SDL_MOUSEBUTTONDOWN, 5, 5), mouse(SDL_MOUSEBUTTONUP, 5, 5)}},
     {{true, false, true, {10, 10}}}},
};

class PointerFeed : public ::testing::TestWithParam<PointerCase> {};

// One PointerEvents and one Input live through all frames of a case, so what is pressed carries
// over. With two buttons, the right press at (12, 12) leaves the position at (20, 20), the left
// release changes nothing, and only the last release, at (14, 14), lifts the finger, at (28, 28).
TEST_P(PointerFeed, GivesTheEngineOneFinger) {
    const PointerCase& c = GetParam();
    PointerEvents pointer;
    Input input;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        // Takes the window's size in points, then the screen's in pixels: a mouse x of 10 becomes
        // 10 * 1080 / 540 = 20.
        for (const SDL_Event& e : c.frames[f]) pointer.handle(e, {540, 960}, {1080, 1920}, input);
        // Must follow the frame's events: it turns what was delivered since the last frame into
        // the flags read below.
        input.begin_frame();
        const Frame& want = c.expect[f];
        EXPECT_EQ(input.pointer_down(), want.down) << "frame " << f;
        EXPECT_EQ(input.pointer_held(), want.held) << "frame " << f;
        EXPECT_EQ(input.pointer_up(), want.up) << "frame " << f;
        EXPECT_EQ(input.pointer_position(), want.position) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerFeed, ::testing::ValuesIn(kPointerCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest does not accept spaces in test names.
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST(PointerFeedCancel, LosingFocusLiftsTheFinger) {
    PointerEvents pointer;
    Input input;
    pointer.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), {540, 960}, {540, 960}, input);
    // Gives the press a frame of its own, so that the lift checked next can only come from cancel.
    input.begin_frame();
    pointer.cancel(input);
    input.begin_frame();
    EXPECT_TRUE(input.pointer_up());
    EXPECT_FALSE(pointer.finger_down());
    // The button's own release, arriving later, is not a second lift.
    pointer.handle(mouse(SDL_MOUSEBUTTONUP, 10, 10), {540, 960}, {540, 960}, input);
    // Starts a new frame, which ends the first lift's up flag. If the late release counted as a
    // lift, the flag would be set again here.
    input.begin_frame();
    EXPECT_FALSE(input.pointer_up());
}

}  // namespace
}  // namespace zg
