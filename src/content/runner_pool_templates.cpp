#include "content/runner_pool_templates.h"

#include <string>

#include "battle/Ally.h"
#include "battle/CoinLabelAnchor.h"
#include "content/runner_key_look.h"
#include "content/unit_looks.h"
#include "content/unit_template_parts.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_effect.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefab.h"
#include "platform/scene3d/character_model.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/round_spot.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "runner/Run_Ally.h"
#include "runner/Run_AnimControl.h"
#include "runner/Run_Back_Bullet.h"
#include "runner/Run_BoardChange.h"
#include "runner/Run_Enemy.h"
#include "runner/Run_Fence.h"
#include "runner/Run_Key.h"
#include "runner/runner_layers.h"

namespace {

// Figures on the board are drawn this much larger than their authored look (as the battle's
// templates do); on the track the runner scales the whole character to 0.8.
constexpr float kBoardFigureScale = 1.7f;
constexpr int kLabelCanvasOrder = 4;  // over the track, under the runner's screens
constexpr float kLabelScale = 0.01f;  // world units per canvas unit
constexpr zg::Color kShadowColour{0.05f, 0.05f, 0.08f, 0.45f};

zg::GameObject* child(zg::GameObject& parent, const char* name, const zg::Vec3& pos = zg::Vec3(0.0f)) {
    zg::GameObject* o = parent.engine().create(name, &parent);
    o->transform().set_local_position(pos);
    return o;
}

zg::MeshRenderer* mesh(zg::GameObject& parent, const char* name, zg::PrimitiveShape shape, const zg::Color& color,
                       const zg::Vec3& pos, const zg::Vec3& scale) {
    zg::GameObject* o = child(parent, name, pos);
    o->transform().set_local_scale(scale);
    return o->add_component<zg::MeshRenderer>(shape, color);
}

zg::ParticleEffect* effect(zg::GameObject& parent, const char* name, const zg::Vec3& pos, const zg::Color& color,
                           int count, float speed, float size) {
    auto* p = child(parent, name, pos)->add_component<zg::ParticleEffect>();
    p->set_play_on_awake(false);
    p->set_duration(0.3f);
    p->look.color = color;
    p->look.count = count;
    p->look.speed = speed;
    p->look.lifetime = 0.6f;
    p->look.size = size;
    return p;
}

// The track's enemies are the red team: a stocky crimson brawler in a black horned helmet with a
// spiked club, nothing like the squad's green-and-skin runners, and told from the board's melee
// units by its colours.
zg::CharacterLook runner_enemy_look() {
    zg::CharacterLook look;
    look.height = 0.86f;
    look.girth = 1.2f;
    look.head_size = 1.08f;
    look.limb_thickness = 1.2f;
    look.body = {0.74f, 0.1f, 0.1f, 1.0f};
    look.arms = {0.6f, 0.08f, 0.09f, 1.0f};
    look.legs = {0.16f, 0.12f, 0.14f, 1.0f};
    look.skin = {0.86f, 0.62f, 0.5f, 1.0f};
    look.accent = {0.12f, 0.1f, 0.1f, 1.0f};
    look.headgear = zg::Headgear::Horns;
    look.headgear_color = {0.95f, 0.9f, 0.78f, 1.0f};
    look.item = zg::CharacterItem::Club;
    look.item_color = {0.45f, 0.3f, 0.2f, 1.0f};
    look.shoulder_pads = true;
    look.glowing_eyes = true;
    look.eyes = {1.0f, 0.85f, 0.2f, 1.0f};
    return look;
}

// The members' gun is drawn in their figure's hand, so it swings with the arm and costs nothing
// of its own: while the runner shows its gun object, its figure holds a gun.
constexpr float kGunSize = 1.6f;  // a size that reads on a figure fifty pixels tall
class HeldGun final : public zg::Component {
public:
    zg::Ref<zg::CharacterModel> figure;
    void on_enable() override {
        if (zg::CharacterModel* f = figure.get()) f->set_crowd_item(zg::CharacterItem::Gun, kGunSize);
    }
    void on_disable() override {
        if (zg::CharacterModel* f = figure.get()) f->set_crowd_item(zg::CharacterItem::None);
    }
};

// The runner's clips beside the battle's on the figure's animator.
void add_runner_states(zg::Animator& anim, const Run_AnimControl& clips) {
    anim.add_state(clips.run, 0.6f, true);
    anim.add_state(clips.runBack, 0.7f, true);
    anim.add_state(clips.jump, 0.8f, false);
    anim.add_state(clips.attack, 0.6f, false);
    anim.add_state(clips.win, 1.0f, true);
}

// Copies come out inactive, as every pooled runner piece does: the runner activates and places
// each one it takes.
void build_ally(zg::GameObject& root) {
    root.set_active(false);
    root.set_tag(Run_Ally::kTagWait);
    root.set_layer(runner_layers::member);
    auto* body = root.add_component<zg::Rigidbody>();
    body->set_kinematic(true);
    body->set_use_gravity(false);
    // The runner's contact box comes first: it is the first trigger box of the object.
    auto* contact = root.add_component<zg::BoxCollider>(zg::Vec3(1.0f, 2.0f, 1.0f));
    contact->set_center({0.0f, 1.0f, 0.0f});
    contact->set_trigger(true);
    auto* clips = root.add_component<Run_AnimControl>();
    auto* runner = root.add_component<Run_Ally>();

    // The battle unit it becomes at a won finish: the board's e1 ranged unit.
    auto* unit = root.add_component<Ally>();
    unit->animalType = animal_type::human;
    unit->evolution = evolution::e1;
    zg::CharacterLook look = unit_look(animal_type::human, evolution::e1);
    look.height *= kBoardFigureScale;
    const float height = unit_parts::add_figure(root, *unit, look, kAllyTint);
    if (zg::Animator* a = unit->anim.get()) add_runner_states(*a, *clips);
    auto* pick = root.add_component<zg::BoxCollider>(
        zg::Vec3(0.9f * kBoardFigureScale, height + 0.2f, 0.9f * kBoardFigureScale));
    pick->set_center({0.0f, 0.5f * (height + 0.2f), 0.0f});
    pick->set_trigger(true);
    auto* fight = root.add_component<zg::CapsuleCollider>(0.4f * kBoardFigureScale, height, 1);
    fight->set_center({0.0f, 0.5f * height, 0.0f});
    fight->set_trigger(true);
    unit->pick_collider = pick;
    unit->body_collider = fight;
    unit_parts::add_hp_bar(root, *unit, height, false);
    unit_parts::add_common_effects(root, *unit, {.enemy = false, .e7 = false});
    unit_parts::add_ally_effects(root, *unit);
    unit_parts::add_ally_throws(root, *unit, evolution::e1);

    runner->battleUnit = unit;
    runner->animObject = unit->body;
    if (zg::Animator* a = unit->anim.get()) runner->figure = a->get_component<zg::CharacterModel>();
    if (zg::GameObject* bar = root.find("hp_bar")) runner->gameMerge.emplace_back(bar);
    zg::GameObject* shadow = child(root, "shadow", {0.0f, 0.02f, 0.0f});
    shadow->add_component<zg::RoundSpot>(kShadowColour, 1.2f, zg::SpotFacing::Ground);
    runner->shadow = shadow;
    zg::GameObject* hand = root.find_deep("ban tay phai_end");
    zg::GameObject* gun_parent = hand ? hand : &root;
    zg::GameObject* gun = child(*gun_parent, "gun");
    gun->set_active(false);
    gun->add_component<HeldGun>()->figure = runner->figure;
    runner->gun = gun;
    runner->gunMuzzel = effect(*gun_parent, "gunMuzzel", {0.0f, 0.0f, 0.6f}, {1.0f, 0.85f, 0.3f, 1.0f}, 6, 2.0f, 0.1f);
    runner->particleDie = effect(root, "particleDie", {0.0f, 0.8f, 0.0f}, {0.35f, 0.6f, 1.0f, 1.0f}, 20, 3.0f, 0.2f);
}

void build_enemy(zg::GameObject& root) {
    root.set_active(false);
    root.set_tag(Run_Enemy::kTag);
    auto* body = root.add_component<zg::Rigidbody>();
    body->set_kinematic(true);
    body->set_use_gravity(false);
    const zg::CharacterLook look = runner_enemy_look();
    auto* contact = root.add_component<zg::CapsuleCollider>(0.5f, look.height * 1.4f, 1);
    contact->set_center({0.0f, 0.7f * look.height, 0.0f});
    contact->set_trigger(true);
    auto* clips = root.add_component<Run_AnimControl>();
    auto* enemy = root.add_component<Run_Enemy>();
    zg::GameObject* figure = child(root, "body");
    zg::GameObject* model = child(*figure, "model");
    model->transform().set_local_scale(zg::Vec3(1.4f));
    enemy->skinnedMeshRenderer = model->add_component<zg::CharacterModel>(look, kEnemyTint);
    enemy->skinnedMeshRenderer->set_crowd(true);
    auto* anim = model->add_component<zg::Animator>();
    anim->add_state(clips->idle, 1.2f, true);
    anim->add_state(clips->die, 0.8f, false);
    add_runner_states(*anim, *clips);
    anim->set_default_state(clips->idle);
    enemy->particleDie = effect(root, "particleDie", {0.0f, 0.8f, 0.0f}, {1.0f, 0.3f, 0.2f, 1.0f}, 20, 3.0f, 0.2f);
}

void build_board(zg::GameObject& root) {
    root.set_active(false);
    auto* contact = root.add_component<zg::BoxCollider>(zg::Vec3(3.6f, 3.0f, 0.6f));
    contact->set_center({0.0f, 1.5f, 0.0f});
    contact->set_trigger(true);
    auto* gate = root.add_component<Run_BoardChange>();
    mesh(root, "post_left", zg::PrimitiveShape::Box, {0.85f, 0.85f, 0.9f, 1.0f}, {-1.85f, 1.5f, 0.0f},
         {0.15f, 3.0f, 0.15f});
    mesh(root, "post_right", zg::PrimitiveShape::Box, {0.85f, 0.85f, 0.9f, 1.0f}, {1.85f, 1.5f, 0.0f},
         {0.15f, 3.0f, 0.15f});
    // The panel and its label float over the gate on a small screen canvas of their own.
    zg::Canvas* canvas = zg::make_canvas(root.engine(), "gate_canvas", kLabelCanvasOrder, &root);
    zg::RectTransform* anchor = zg::make_rect(canvas->game_object(), "gate_anchor", {1.0f, 1.0f});
    anchor->set_anchors({0.0f, 1.0f}, {0.0f, 1.0f});
    auto* follow = anchor->game_object().add_component<CoinLabelAnchor>();
    follow->follow = &root;
    follow->offset = {0.0f, 1.6f, 0.0f};
    zg::Image* bg = zg::make_image(anchor->game_object(), "bg", {340.0f, 260.0f}, "white", gate->green);
    bg->set_raycast_target(false);
    bg->game_object().transform().set_local_scale(zg::Vec3(kLabelScale));
    zg::Text* label = zg::make_text(bg->game_object(), "txtCount", "", {340.0f, 200.0f}, 130.0f);
    label->set_bold(true);
    label->set_overflow(zg::TextOverflow::Overflow);
    gate->bg = bg;
    gate->txtCount = label;
}

void build_key(zg::GameObject& root) {
    root.set_active(false);
    auto* contact = root.add_component<zg::SphereCollider>(0.5f);
    contact->set_center({0.0f, 0.6f, 0.0f});
    contact->set_trigger(true);
    root.add_component<Run_Key>();
    build_key_look(root);
}

void build_fence(zg::GameObject& root) {
    root.set_active(false);
    auto* fence = root.add_component<Run_Fence>();
    fence->myRenderer = mesh(root, "face", zg::PrimitiveShape::Box, fence->material1, {0.0f, 0.5f, 0.03f},
                             {2.0f, 1.0f, 0.05f});
    fence->myRendererOpposite = mesh(root, "face_opposite", zg::PrimitiveShape::Box, fence->material2,
                                     {0.0f, 0.5f, -0.03f}, {2.0f, 1.0f, 0.05f});
}

void build_bullet(zg::GameObject& root) {
    root.set_active(false);
    root.set_layer(runner_layers::bullet);
    auto* body = root.add_component<zg::Rigidbody>();
    body->set_use_gravity(false);
    body->set_constraints(zg::Rigidbody::FreezeRotation);
    auto* contact = root.add_component<zg::SphereCollider>(0.15f);
    contact->set_trigger(true);
    auto* bullet = root.add_component<Run_Back_Bullet>();
    // A glowing dot: a squad fires a thousand shots a second, so each is one round spot.
    child(root, "shot")->add_component<zg::RoundSpot>(zg::Color{1.0f, 0.85f, 0.3f, 1.0f}, 0.3f);
    bullet->particleImpact = effect(root, "particleImpact", zg::Vec3(0.0f), {1.0f, 0.7f, 0.3f, 1.0f}, 8, 2.0f, 0.1f);
    bullet->_rigid = body;
    bullet->_myCollider = contact;
}

}  // namespace

const RunnerPoolTemplates& runner_pool_templates() {
    static const zg::Prefab bullet("runBullet", build_bullet);
    static const zg::Prefab ally("runAlly", build_ally);
    static const zg::Prefab enemy("runEnemy", build_enemy);
    static const zg::Prefab board("runBoard", build_board);
    static const zg::Prefab key("runKey", build_key);
    static const zg::Prefab fence("runFence", build_fence);
    // Starting sizes: the pools grow past them when a track asks for more.
    static const RunnerPoolTemplates templates{
        .runBullet = {&bullet, 30},
        .runAlly = {&ally, 40},
        .runEnemy = {&enemy, 20},
        .runBoard = {&board, 8},
        .runKey = {&key, 3},
        .runFence = {&fence, 6},
    };
    return templates;
}
