/*
 * Builds the runner part of the scene in code: screens with buttons and a joystick, the squad with
 * its physics body and count badge, and the follow behaviour on an existing camera. Each builder
 * creates its objects, hands pointers to them to the controller component that drives them, and
 * returns that component. build_runner_stage runs the builders in dependency order, since the
 * squad needs the joystick found on the canvas and the camera needs the squad. It then registers
 * the canvas and the squad with the level controller if one is already available.
 */
#include "content/runner_stage_layout.h"

#include "battle/CoinLabelAnchor.h"
#include "content/popup_widgets.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "runner/Run_CamController.h"
#include "runner/Run_CanvasController.h"
#include "runner/Run_CollisionControl.h"
#include "runner/Run_Control.h"
#include "runner/Run_Formation.h"
#include "runner/Run_LevelController.h"
#include "ui/NotiPopup.h"

namespace pw = popup_widgets;

namespace {

constexpr zg::Vec2 kReference{1080.0f, 1920.0f};
constexpr int kRunnerCanvasOrder = 6;  // over the track and its labels
// One below the runner's screens, so the lose panel covers the squad's badge when the two overlap.
constexpr int kBadgeCanvasOrder = 5;

zg::RectTransform* rect_of(zg::GameObject& o) { return o.get_component<zg::RectTransform>(); }

}  // namespace

Run_CanvasController* build_runner_canvas(zg::Engine& engine) {
    zg::Canvas* canvas = zg::make_canvas(engine, "RunnerCanvas", kRunnerCanvasOrder);
    canvas->set_reference_resolution(kReference);
    zg::GameObject& root = canvas->game_object();
    auto* screens = root.add_component<Run_CanvasController>();

    // The joystick takes the lower two thirds of the screen; the play button sits over it.
    zg::Joystick* stick = zg::make_joystick(root, "btnCanvasJoy");
    // With a size delta of zero the rect is exactly its anchor area: full width and 0.66 of the
    // height, about 1267 of the 1920 reference units.
    if (zg::RectTransform* r = rect_of(stick->game_object())) {
        r->set_anchors({0.0f, 0.0f}, {1.0f, 0.66f});
        r->set_size_delta({0.0f, 0.0f});
    }
    // Run_CanvasController is given the joystick's object, not the component; build_runner_stage
    // gets the Joystick back from this same object.
    screens->btnCanvasJoy = &stick->game_object();

    // The button handlers below capture this Ref instead of the raw pointer and do nothing when it
    // yields null.
    const zg::Ref<Run_CanvasController> self(screens);
    zg::Button* play = pw::button(root, "btnPlay", "TAP TO PLAY", {0.0f, -520.0f}, {560.0f, 170.0f}, pw::kGreen,
                                  [self] {
                                      if (Run_CanvasController* c = self.get()) c->PlayGameRun();
                                  });
    screens->btnPlay = &play->game_object();
    // Dark and bold: it lies over the track's pale floor.
    pw::label(play->game_object(), "txtHint", "Drag to steer", {0.0f, -150.0f}, {600.0f, 70.0f}, 44.0f, pw::kPanel,
              true);

    zg::GameObject& lose = pw::root(root, "lose");
    zg::GameObject& panel = pw::panel(lose, {820.0f, 760.0f});
    pw::label(panel, "txtTitle", "YOUR SQUAD IS GONE", {0.0f, 270.0f}, {760.0f, 90.0f}, 58.0f, pw::kGold, true);
    pw::label(panel, "txtInfo", "Watch a video to carry on with one runner", {0.0f, 160.0f}, {740.0f, 80.0f}, 38.0f);
    pw::button(panel, "btnRevive", "REVIVE", {0.0f, 10.0f}, {520.0f, 150.0f}, pw::kOrange, [self] {
        if (Run_CanvasController* c = self.get()) c->Revive();
    });
    pw::button(panel, "btnPlayAgain", "PLAY AGAIN", {0.0f, -160.0f}, {520.0f, 130.0f}, pw::kBlue, [self] {
        if (Run_CanvasController* c = self.get()) c->PlayAgain();
    });
    // Calls the same PlayAgain as the button above it. It starts hidden and is handed over as
    // noThank, so it can be shown separately from the rest of the panel.
    zg::Button* no = pw::button(panel, "noThank", "No, thanks", {0.0f, -300.0f}, {360.0f, 90.0f}, pw::kGrey, [self] {
        if (Run_CanvasController* c = self.get()) c->PlayAgain();
    });
    no->game_object().set_active(false);
    screens->lose = &lose;
    screens->noThank = &no->game_object();
    // Switched off only after its children are built; the noThank button has its own off state, so
    // activating the panel alone does not bring that button up.
    lose.set_active(false);
    return screens;
}

Run_Control* build_runner_squad(zg::Engine& engine, zg::Joystick* joystick) {
    zg::GameObject* root = engine.create("Run_Control");
    root->set_tag("Player");
    // The body takes no gravity, cannot turn and keeps its height, so physics can move the squad
    // only along x and z.
    auto* body = root->add_component<zg::Rigidbody>();
    body->set_use_gravity(false);
    body->set_constraints(zg::Rigidbody::FreezeRotation | zg::Rigidbody::FreezePositionY);
    // Size and centre are a pair from Run_Control; changing one without the other shifts the box
    // against the squad.
    auto* box = root->add_component<zg::BoxCollider>(Run_Control::_sizeLow);
    box->set_center(Run_Control::_centerLow);
    auto* formation = root->add_component<Run_Formation>();
    auto* squad = root->add_component<Run_Control>();
    root->add_component<Run_CollisionControl>();
    // Run_Control gets the very body, box and formation set up above, all on its own object; the
    // joystick may be null when the canvas offered none.
    squad->_rigid = body;
    squad->_collider = box;
    squad->runFormation = formation;
    squad->joystick = joystick;

    auto* shield = engine.create("particleShield", root)->add_component<zg::ParticleEffect>();
    shield->set_play_on_awake(false);
    // Loops because a shield lasts for a while, unlike a burst; it stays silent until something
    // starts it.
    shield->set_looping(true);
    shield->look.color = {0.4f, 0.8f, 1.0f, 0.6f};
    shield->look.count = 20;
    shield->look.speed = 1.0f;
    shield->look.size = 0.4f;
    squad->particleShield = shield;

    // The count badge floats over the squad on a small screen canvas of its own.
    zg::Canvas* canvas = zg::make_canvas(engine, "canvasCount", kBadgeCanvasOrder, root);
    zg::RectTransform* anchor = zg::make_rect(canvas->game_object(), "count_anchor", {1.0f, 1.0f});
    // Both anchors sit in the canvas's top left corner, so the anchor's position is measured from
    // there and its size does not change with the screen.
    anchor->set_anchors({0.0f, 1.0f}, {0.0f, 1.0f});
    auto* follow = anchor->game_object().add_component<CoinLabelAnchor>();
    follow->follow = root;
    follow->offset = {0.0f, 2.4f, 0.0f};
    zg::GameObject* badge = engine.create("badge", &anchor->game_object());
    badge->add_component<zg::RectTransform>();
    // The badge is laid out in large units and shrunk: at 0.01 the 160 by 130 plate measures 1.6
    // by 1.3 in the anchor's units, and the 200 by 110 text box 2.0 by 1.1.
    badge->transform().set_local_scale(zg::Vec3(0.01f));
    zg::Image* rank = zg::make_image(*badge, "rank", {160.0f, 130.0f}, "white", pw::kBlue);
    rank->set_raycast_target(false);
    zg::Text* count = zg::make_text(*badge, "txtCount", "1", {200.0f, 110.0f}, 80.0f);
    count->set_bold(true);
    squad->canvasCount = &canvas->game_object();
    squad->rank = rank;
    squad->txtCount = count;
    // The four badge sizes: a small shield, a star, a crest, a crown.
    squad->ranks = {
        {"white", 160.0f, 130.0f}, {"white", 160.0f, 140.0f}, {"white", 170.0f, 130.0f}, {"white", 180.0f, 150.0f}};
    // The badge starts hidden; canvasCount is the handle for showing it.
    canvas->game_object().set_active(false);
    return squad;
}

Run_CamController* add_runner_camera(zg::GameObject& camera, Run_Control& squad) {
    // Reuses a behaviour already on the camera, so a repeated call only points it at the new squad
    // and never leaves two of them moving one camera.
    auto* cam = camera.get_component<Run_CamController>();
    if (!cam) cam = camera.add_component<Run_CamController>();
    cam->player = &squad.game_object();
    return cam;
}

RunnerStage build_runner_stage(zg::Engine& engine, zg::GameObject& camera) {
    RunnerStage stage;
    stage.canvas = build_runner_canvas(engine);
    zg::Joystick* stick = stage.canvas->btnCanvasJoy ? stage.canvas->btnCanvasJoy->get_component<zg::Joystick>()
                                                     : nullptr;
    stage.squad = build_runner_squad(engine, stick);
    stage.camera = add_runner_camera(camera, *stage.squad);
    // The popup is looked up, not created, so it must already exist in the scene to be found here.
    stage.canvas->notiPopup = engine.find_component<NotiPopup>(true);
    // Instance may still be null while the scene is being built. The two objects are then not
    // registered here, and build_runner adds them itself after checking that `runs` is empty,
    // which keeps them from being listed twice.
    if (Run_LevelController* lc = Run_LevelController::Instance) {
        lc->runs.emplace_back(&stage.canvas->game_object());
        lc->runs.emplace_back(&stage.squad->game_object());
    }
    return stage;
}
