#pragma once
// An engine with one 1080 x 1920 canvas on a 1080 x 1920 screen (so canvas coordinates are
// screen pixels), a finger to drive it, and a handler that writes down what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace zg::testing {

inline constexpr float kDt = 1.0f / 60.0f;

using Lines = std::vector<std::string>;

// Notes every pointer event as "<name>.<event>".
class Recorder : public Component, public PointerHandler {
public:
    Recorder(Lines& log, std::string name, bool drags = false) : log_(log), name_(std::move(name)), drags_(drags) {}
    void on_pointer_enter(const PointerEvent&) override { note("enter"); }
    void on_pointer_exit(const PointerEvent&) override { note("exit"); }
    void on_pointer_down(const PointerEvent& e) override {
        note("down");
        last = e;
    }
    void on_pointer_up(const PointerEvent& e) override {
        note("up");
        last = e;
    }
    void on_pointer_click(const PointerEvent& e) override {
        note("click");
        last = e;
    }
    void on_begin_drag(const PointerEvent& e) override {
        note("begin_drag");
        last = e;
    }
    void on_drag(const PointerEvent& e) override {
        note("drag");
        last = e;
    }
    void on_end_drag(const PointerEvent& e) override {
        note("end_drag");
        last = e;
    }
    bool handles_drag() const override { return drags_; }
    PointerEvent last;

private:
    void note(const char* what) { log_.push_back(name_ + "." + what); }
    Lines& log_;
    std::string name_;
    bool drags_;
};

class UiTest : public ::testing::Test {
protected:
    UiTest() { frames(3); }

    EventSystem& ui() { return engine.ui(); }
    GameObject& root() { return canvas->game_object(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    // The finger, in screen pixels (= canvas units here); seen by the next frame.
    void press(Vec2 p) { engine.input().queue_press(p); }
    void move(Vec2 p) { engine.input().queue_move(p); }
    void release() { engine.input().queue_release(); }

    // A raycast-target image with a Recorder, placed by its top-left corner in canvas
    // coordinates.
    Recorder* control(GameObject& parent, const std::string& name, UiRect r, bool drags = false) {
        Image* image = place(parent, name, r);
        return image->game_object().add_component<Recorder>(log, name, drags);
    }
    // An image placed by its top-left corner in canvas coordinates, within a parent that spans
    // the whole canvas.
    Image* place(GameObject& parent, const std::string& name, UiRect r) {
        Image* image = make_image(parent, name, r.size());
        RectTransform* rt = image->get_component<RectTransform>();
        rt->place({0, 1}, {r.x, -r.y}, r.size());
        return image;
    }
    // A full-canvas rectangle (a screen of a popup, a panel).
    GameObject& layer(GameObject& parent, const std::string& name) {
        return make_stretched_rect(parent, name)->game_object();
    }

    Engine engine;
    Canvas* canvas = make_canvas(engine, "Canvas");
    Lines log;
};

}  // namespace zg::testing
