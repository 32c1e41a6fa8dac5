#include "app/demo_scene.h"

#include <cmath>
#include <string>

#include "app/state_registry.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene3d/camera.h"
#include "platform/scene3d/character_model.h"
#include "platform/scene3d/light.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/render_settings.h"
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

// Bobs its object up and down about where it was placed: the scene keeps moving on screen.
class DemoBob : public Component {
public:
    DemoBob(float amplitude, float cycles_per_second, float phase)
        : amplitude_(amplitude), rate_(cycles_per_second), phase_(phase) {}
    void start() override { base_ = transform().local_position(); }
    void update() override {
        const float t = static_cast<float>(engine().time().game_time);
        Vec3 p = base_;
        p.y += amplitude_ * std::sin(2.0f * math::Pi * (rate_ * t + phase_));
        transform().set_local_position(p);
    }

private:
    float amplitude_, rate_, phase_;
    Vec3 base_{0};
};

GameObject* add_shape(Engine& engine, const char* name, PrimitiveShape shape, const Color& color, const Vec3& position,
                      const Vec3& scale = {1, 1, 1}, GameObject* parent = nullptr) {
    GameObject* o = engine.create(name, parent);
    o->transform().set_local_position(position);
    o->transform().set_local_scale(scale);
    o->add_component<MeshRenderer>(shape, color);
    return o;
}

// Two figures behind the crate, one of each side, so the window shows the game's characters: a
// knight swinging its sword and a hooded archer drawing its bow at it.
void add_figure(Engine& engine, const char* name, const Vec3& position, float facing, const CharacterLook& look,
                FigureTint tint, const char* state, float clip_length) {
    GameObject* o = engine.create(name);
    o->transform().set_position(position);
    o->transform().set_euler_angles({0, facing, 0});
    o->transform().set_local_scale({1.6f, 1.6f, 1.6f});
    auto* animator = o->add_component<Animator>();
    animator->add_state("Idle", 1.0f, true);
    animator->add_state(state, clip_length, true);
    animator->play(state);
    o->add_component<CharacterModel>(look, tint);
}

void build_figures(Engine& engine) {
    CharacterLook knight;
    knight.headgear = Headgear::KnightHelm;
    knight.item = CharacterItem::Sword;
    knight.shoulder_pads = true;
    knight.cape = true;
    add_figure(engine, "Knight", {-1.6f, 0, 10}, 70, knight, FigureTint::Plain, "Attack", 1.3333334f);

    CharacterLook archer;
    archer.headgear = Headgear::Hood;
    archer.item = CharacterItem::Bow;
    archer.body = {0.3f, 0.55f, 0.3f, 1};
    archer.arms = archer.body;
    add_figure(engine, "Archer", {1.6f, 0, 10}, -70, archer, FigureTint::Hostile, "Attack", 1.3333334f);
}

// A small lit stage in the upper half of the screen, above the panel: the camera looks down on a
// meadow with a spinning crate in the middle, a blinking beacon and three bobbing shapes.
void build_world(Engine& engine) {
    GameObject* camera = engine.create("Main Camera");
    camera->set_tag(Camera::kMainTag);
    camera->transform().set_position(kDemoCameraPosition);
    camera->transform().set_euler_angles(kDemoCameraEuler);
    camera->add_component<Camera>()->set_clear_color(kDemoSkyColor);

    GameObject* sun = engine.create("Sun");
    sun->transform().set_euler_angles({50, -30, 0});
    sun->add_component<Light>(Color{1.0f, 0.97f, 0.9f, 1}, 0.85f);

    // A wide meadow fading into the sky, so there is a horizon rather than an edge.
    add_shape(engine, "Ground", PrimitiveShape::Plane, {0.36f, 0.62f, 0.32f, 1}, {0, 0, 20}, {5, 1, 5});
    RenderSettings& settings = RenderSettings::of(engine);
    settings.set_fog_enabled(true);
    settings.set_fog_color(kDemoSkyColor);
    settings.set_fog_distances(15, 42);

    GameObject* spinner = add_shape(engine, "Spinner", PrimitiveShape::Box, kDemoSpinnerColor, kDemoSpinnerPosition,
                                    {1.4f, 1.4f, 1.4f});
    spinner->add_component<DemoSpinner>();

    GameObject* beacon = add_shape(engine, "Beacon", PrimitiveShape::Cylinder, {0.55f, 0.55f, 0.6f, 1}, {2.6f, 1, 7},
                                   {0.3f, 1, 0.3f});
    beacon->add_component<DemoBeacon>();
    add_shape(engine, "light", PrimitiveShape::Sphere, {1.0f, 0.9f, 0.3f, 1}, {0, 1.3f, 0}, {2.4f, 0.8f, 2.4f}, beacon);

    add_shape(engine, "Ball", PrimitiveShape::Sphere, {0.9f, 0.2f, 0.25f, 1}, {-2.6f, 1, 7})
        ->add_component<DemoBob>(0.5f, 0.5f, 0.0f);
    add_shape(engine, "Cone", PrimitiveShape::Cone, {0.25f, 0.45f, 0.95f, 1}, {-1.3f, 0.7f, 3.5f})
        ->add_component<DemoBob>(0.3f, 0.8f, 0.25f);
    add_shape(engine, "Capsule", PrimitiveShape::Capsule, {0.65f, 0.35f, 0.85f, 1}, {1.5f, 1, 3.2f}, {0.6f, 0.6f, 0.6f})
        ->add_component<DemoBob>(0.35f, 0.6f, 0.5f);
    build_figures(engine);
}

std::string taps_text(int taps) { return "Taps: " + std::to_string(taps); }

template <class C>
void place(C* control, float x, float y) {
    control->template get_component<RectTransform>()->set_anchored_position({x, y});
}

// The canvas is 1080 x 1920. The title sits over the sky at the top; the panel fills the lower
// part of the screen, leaving the 3D stage between them in view. Positions are from the centre,
// y up: the start button's centre is at canvas point (540, 1250).
void build_ui(Engine& engine) {
    Canvas* canvas = make_canvas(engine, "Canvas");
    GameObject& c = canvas->game_object();

    Text* title = make_text(c, "Title", "Zorblin Gobbet", {900, 140}, 84);
    title->set_bold(true);
    place(title, 0, 780);

    Image* panel = make_image(c, "Panel", {900, 760}, "panel", Color{0.14f, 0.18f, 0.28f, 0.92f});
    place(panel, 0, -520);
    GameObject& p = panel->game_object();

    Button* start = make_button(p, "btn_start", "Start", {600, 160});
    start->get_component<Image>()->set_sprite("button");
    place(start, 0, 230);

    Text* taps = make_text(p, "lbl_taps", taps_text(engine.store().get_int(kDemoTapsKey)), {600, 80});
    place(taps, 0, 80);

    Button* hidden = make_button(p, "btn_hidden", "Hidden");
    place(hidden, 0, -80);
    hidden->game_object().set_active(false);

    Button* locked = make_button(p, "btn_locked", "Locked");
    place(locked, 0, -240);
    locked->set_interactable(false);

    start->on_click.add([&engine, label = Ref<Text>(taps)] {
        const int32_t n = engine.store().get_int(kDemoTapsKey) + 1;
        engine.store().set_int(kDemoTapsKey, n);
        if (Text* t = label.get()) t->set_text(taps_text(n));
        engine.audio().play("click");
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
