#include "app/demo_scene.h"

#include <string>

#include "app/state_registry.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace zg {
namespace {

// Turns its object about Y at a steady rate: a per-frame component.
class DemoSpinner : public Component {
public:
    static constexpr float kDegreesPerSecond = 90.0f;
    void update() override {
        angle_ += kDegreesPerSecond * engine().time().delta_time;
        if (angle_ >= 360.0f) angle_ -= 360.0f;
        transform().set_local_euler_angles({0, angle_, 0});
    }
    float angle() const { return angle_; }

private:
    float angle_ = 0.0f;
};

// Blinks its child every half second with a timed sequence.
class DemoBeacon : public Component {
public:
    static constexpr float kBlinkSeconds = 0.5f;
    void start() override { start_sequence(blink()); }
    int blinks() const { return blinks_; }

private:
    Sequence blink() {
        for (;;) {
            co_await wait_seconds(kBlinkSeconds);
            ++blinks_;
            if (GameObject* light = game_object().find("light")) light->set_active(!light->active_self());
        }
    }
    int blinks_ = 0;
};

// Reports the demo under "demo" while the scene lives.
class DemoReport : public Component {
public:
    explicit DemoReport(StateRegistry& state) : state_(state) {}
    void awake() override {
        GameObject* spinner = engine().find("Spinner");
        GameObject* beacon = engine().find("Beacon");
        spinner_ = spinner ? spinner->get_component<DemoSpinner>() : nullptr;
        beacon_ = beacon ? beacon->get_component<DemoBeacon>() : nullptr;
        state_.add("demo", [this] {
            Engine& e = engine();
            Reply r = Reply::object();
            r["taps"] = e.store().get_int(kDemoTapsKey);
            r["spinner_angle"] = spinner_ ? spinner_->angle() : 0.0f;
            r["blinks"] = beacon_ ? beacon_->blinks() : 0;
            GameObject* light = e.find("Beacon/light");
            r["light_on"] = light != nullptr;
            GameObject* label = e.find("Canvas/Panel/lbl_taps");
            const Text* text = label ? label->get_component<Text>() : nullptr;
            r["label"] = text ? text->text() : "";
            return r;
        });
    }
    void on_destroy() override { state_.remove("demo"); }

private:
    StateRegistry& state_;
    Ref<DemoSpinner> spinner_;
    Ref<DemoBeacon> beacon_;
};

void build_world(Engine& engine) {
    GameObject* spinner = engine.create("Spinner");
    spinner->transform().set_local_position({0, 1, 5});
    spinner->add_component<DemoSpinner>();

    GameObject* beacon = engine.create("Beacon");
    beacon->transform().set_local_position({2, 0, 6});
    beacon->add_component<DemoBeacon>();
    engine.create("light", beacon);

    GameObject* ground = engine.create("Ground");
    ground->transform().set_local_scale({10, 0.2f, 10});
}

std::string taps_text(int taps) { return "Taps: " + std::to_string(taps); }

template <class C>
void place(C* control, float x, float y) {
    control->template get_component<RectTransform>()->set_anchored_position({x, y});
}

// The canvas is 1080 x 1920; the panel is centred on it, so the start button's centre, 40 units
// below the panel's, is at canvas point (540, 1000).
void build_ui(Engine& engine) {
    Canvas* canvas = make_canvas(engine, "Canvas");
    Image* panel = make_image(canvas->game_object(), "Panel", {900, 1400}, {}, Color{0.14f, 0.18f, 0.28f, 0.92f});
    GameObject& p = panel->game_object();

    Text* title = make_text(p, "Title", "Zorblin Gobbet", {800, 120}, 72);
    place(title, 0, 550);

    Button* start = make_button(p, "btn_start", "Start", {600, 180});
    place(start, 0, -40);

    Text* taps = make_text(p, "lbl_taps", taps_text(engine.store().get_int(kDemoTapsKey)), {600, 80});
    place(taps, 0, -300);

    Button* hidden = make_button(p, "btn_hidden", "Hidden");
    place(hidden, 0, -450);
    hidden->game_object().set_active(false);

    Button* locked = make_button(p, "btn_locked", "Locked");
    place(locked, 0, -600);
    locked->set_interactable(false);

    start->on_click.add([&engine, label = Ref<Text>(taps)] {
        const int32_t n = engine.store().get_int(kDemoTapsKey) + 1;
        engine.store().set_int(kDemoTapsKey, n);
        if (Text* t = label.get()) t->set_text(taps_text(n));
    });
}

void build(Engine& engine, StateRegistry& state) {
    build_world(engine);
    build_ui(engine);
    GameObject* root = engine.create("Demo");
    root->add_component<DemoReport>(state);
}

}  // namespace

void register_demo_scene(Engine& engine, StateRegistry& state, int number) {
    engine.scenes().register_scene(number, "demo", [&state](Engine& e) { build(e, state); });
}

}  // namespace zg
