/*
 * Builds the object tree under a unit's root piece by piece and stores pointers to the pieces in
 * the unit's fields, so fight code can reach them without searching. The figure has to come first:
 * add_figure fills unit.body, which the beam hangs from, and returns the height that places the
 * bar, the key and the coin labels. Rank pips look the bar up by name and so follow add_hp_bar.
 * Thrown objects, beam, key and labels are built up front but left inactive, and particle effects
 * are built not to play by themselves.
 */
#include "content/unit_template_parts.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "battle/Ally.h"
#include "battle/ArrowAlly.h"
#include "battle/ArrowEnemy.h"
#include "battle/CoinLabelAnchor.h"
#include "battle/Enemy.h"
#include "battle/HpFill.h"
#include "battle/KeyFlight.h"
#include "battle/LaserBeam.h"
#include "framework/ScrollTexture.h"
#include "platform/anim/animator.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_effect.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene3d/character_model.h"
#include "platform/scene3d/character_rig.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/outline.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace unit_parts {
namespace {

// Width of a full bar; the dark back plate and HpFill both take it from here, so the two stay
// matched.
constexpr float kBarWidth = 0.9f;
constexpr float kBarLift = 0.35f;     // above the crown
constexpr int kLabelCanvasOrder = 5;  // over the board, under the home screen's popups

// The position is local to the parent, so a child of the root moves with the unit. Names matter
// where other code searches for them, as add_rank_pips does for "hp_bar".
zg::GameObject* child(zg::GameObject& parent, const char* name, const zg::Vec3& pos = zg::Vec3(0.0f)) {
    zg::GameObject* o = parent.engine().create(name, &parent);
    o->transform().set_local_position(pos);
    return o;
}

// A one-shot effect that waits to be played.
zg::ParticleEffect* effect(zg::GameObject& parent, const char* name, const zg::Vec3& pos, const zg::Color& color,
                           int count, float speed, float lifetime, float size, float duration, float gravity = 0.0f) {
    auto* p = child(parent, name, pos)->add_component<zg::ParticleEffect>();
    // Without this the burst would go off as soon as the unit is spawned from its template.
    p->set_play_on_awake(false);
    p->set_duration(duration);
    p->look.color = color;
    p->look.count = count;
    p->look.speed = speed;
    p->look.lifetime = lifetime;
    p->look.size = size;
    p->look.gravity = gravity;
    return p;
}

// The right hand of the figure at rest, in model space.
zg::Vec3 rest_hand(const zg::CharacterLook& look) {
    // Builds the rig in the default pose just to read one joint. Index 1 is the right hand and
    // column 3 of its matrix is the translation, which is the hand's position.
    zg::CharacterRig rig;
    zg::build_character_rig(look, zg::CharacterPose{}, rig);
    return zg::Vec3(rig.hand[1][3]);
}

}  // namespace

// Fills the fields that later steps read, among them body, anim and attacks. The unit's animalType
// must be set before the call, because it selects the strike clips.
float add_figure(zg::GameObject& root, BattleUnit& unit, const zg::CharacterLook& look, zg::FigureTint tint) {
    zg::GameObject* body = child(root, "body");
    zg::GameObject* model = child(*body, "model");
    model->add_component<zg::CharacterModel>(look, tint);
    auto* anim = model->add_component<zg::Animator>();
    // The numbers are clip lengths in seconds and the flag is looping. Dying must not loop, or the
    // unit would fall again and again.
    anim->add_state(unit.idle, 1.2f, true);
    anim->add_state(unit.walk, 0.8f, true);
    anim->add_state(unit.die, kDieSeconds, false);
    anim->add_state(unit.victory, 1.0f, true);
    anim->add_state("fly_up", 0.6f, true);
    anim->add_state("fly_down", 0.4f, false);
    unit.attacks.clear();
    // Only the animal kind is melee here; human and humanLaser both get the ranged strikes.
    const bool melee = unit.animalType == animal_type::animal;
    int n = 0;
    // The two arrays differ in length, so both are wrapped as spans to give the conditional one
    // common type. Melee units end up with attack_1 to attack_3, ranged units with attack_1 and
    // attack_2.
    for (float len : melee ? std::span<const float>(kMeleeStrikes) : std::span<const float>(kRangedStrikes)) {
        std::string name = "attack_" + std::to_string(++n);
        anim->add_state(name, len, false);
        // The name goes to the animator first and is moved into the list last, since it is empty
        // or unspecified after the move. Both must hold the same text for a drawn strike to find
        // its state.
        unit.attacks.push_back(std::move(name));
    }
    // Names a state, so it comes after the idle state has been added.
    anim->set_default_state(unit.idle);
    unit.body = body;
    unit.anim = anim;
    const float height = look.height;
    // First child of the model: the head, found by walking first children.
    child(*model, "dau_end", {0.0f, height, 0.0f});
    // Added second so that the head keeps its place as first child.
    child(*model, "ban tay phai_end", rest_hand(look));
    if (dynamic_cast<Ally*>(&unit)) {
        // Shown while the unit is dragged.
        body->add_component<zg::Outline>()->set_enabled(false);
    }
    return height;
}

// Takes the height returned by add_figure. For a figure 2.0 high the bar sits at 2.35 and aim_drop
// becomes 1.35, so a point that far under the bar is at 1.0, half the figure's height.
void add_hp_bar(zg::GameObject& root, BattleUnit& unit, float height, bool enemy) {
    zg::GameObject* bar = child(root, "hp_bar", {0.0f, height + kBarLift, 0.0f});
    bar->transform().set_local_scale({1.0f, 1.0f, 1.0f});
    zg::GameObject* back = child(*bar, "back");
    // The back is 0.06 wider than a full fill, which leaves a dark rim of 0.03 at each end.
    back->transform().set_local_scale({kBarWidth + 0.06f, 0.12f, 0.04f});
    back->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Box, zg::Color{0.08f, 0.08f, 0.1f, 1.0f});
    zg::GameObject* fill = child(*bar, "hp_fill");
    fill->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Box, enemy ? zg::Color{0.9f, 0.15f, 0.12f, 1.0f}
                                                                         : zg::Color{0.2f, 0.85f, 0.25f, 1.0f});
    auto* f = fill->add_component<HpFill>();
    f->width = kBarWidth;
    f->set_fill_amount(1.0f);
    unit.hp_fill = f;
    // Projectiles aim at the middle of the body, this far under the bar.
    unit.aim_drop = height * 0.5f + kBarLift;
}

// Call after add_hp_bar: with no bar under the root, or with a negative index, it quietly adds
// nothing.
void add_rank_pips(zg::GameObject& root, int32_t evolution_index) {
    zg::GameObject* bar = root.find("hp_bar");
    if (!bar || evolution_index < 0) return;
    static const zg::Color kTierMetal[] = {{0.86f, 0.55f, 0.25f, 1.0f},
                                           {0.86f, 0.88f, 0.94f, 1.0f},
                                           {1.0f, 0.82f, 0.22f, 1.0f},
                                           {0.30f, 0.88f, 0.48f, 1.0f},
                                           {0.86f, 0.36f, 1.0f, 1.0f}};
    constexpr int kStepsPerTier = 3;
    constexpr float kPip = 0.2f, kPitch = 0.27f, kAbove = 0.22f;
    // Evolution index 7 gives tier 7 / 3 = 2, gold, and 7 % 3 + 1 = 2 pips. An index past the last
    // tier keeps the last metal instead of reading beyond the table.
    const int tier = std::min(evolution_index / kStepsPerTier, static_cast<int>(std::size(kTierMetal)) - 1);
    const int pips = evolution_index % kStepsPerTier + 1;
    zg::GameObject* rank = child(*bar, "rank", {0.0f, kAbove, 0.0f});
    for (int i = 0; i < pips; ++i) {
        // Centres the row on the bar: three pips sit at -0.27, 0 and 0.27, two at -0.135 and
        // 0.135.
        zg::GameObject* pip = child(*rank, ("pip_" + std::to_string(i)).c_str(),
                                    {(static_cast<float>(i) - 0.5f * (pips - 1)) * kPitch, 0, 0});
        // An eighth of a turn about z stands the square box on its corner as a diamond.
        pip->transform().set_local_rotation(zg::math::euler({0.0f, 0.0f, 45.0f}));
        pip->transform().set_local_scale({kPip, kPip, 0.05f});
        pip->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Box, kTierMetal[tier]);
    }
}

void add_common_effects(zg::GameObject& root, BattleUnit& unit, CommonEffects which) {
    const float mid = 0.6f;
    const zg::Color hit = which.enemy ? zg::Color{1.0f, 0.55f, 0.15f, 1.0f} : zg::Color{1.0f, 0.25f, 0.2f, 1.0f};
    // Cleared first so the list holds exactly kHitEffects entries, whatever it held before.
    unit.atk_pars.clear();
    for (int i = 0; i < kHitEffects; ++i) {
        const std::string name = "hit_" + std::to_string(i);
        unit.atk_pars.emplace_back(effect(root, name.c_str(), {0.0f, mid, 0.0f}, hit, 12, 3.0f, 0.35f, 0.12f, 0.4f));
    }
    unit.par_dead = effect(root, "par_dead", {0.0f, 0.4f, 0.0f}, {0.55f, 0.55f, 0.6f, 0.9f}, 24, 1.5f, 0.9f, 0.3f,
                           1.0f);
    unit.atkSplash = effect(root, "atkSplash", {0.0f, mid, 0.5f}, zg::Color::white(), 10, 4.0f, 0.25f, 0.1f, 0.3f);
    if (which.e7) {
        auto* aura = effect(root, "aura", {0.0f, 0.1f, 0.0f}, {0.7f, 0.35f, 1.0f, 0.7f}, 14, 0.6f, 1.2f, 0.15f, 1.0f);
        // Looping only keeps the aura going once it runs; effect() has turned off playing on
        // awake, so something still has to start it.
        aura->set_looping(true);
        // The two sides keep the aura in differently named fields, so the unit's actual class
        // decides which one is filled.
        if (auto* ally = dynamic_cast<Ally*>(&unit)) ally->aura_Partical = aura;
        if (auto* foe = dynamic_cast<Enemy*>(&unit)) foe->par_aura = aura;
    }
}

void add_ally_effects(zg::GameObject& root, Ally& ally) {
    ally.par_appear = effect(root, "par_appear", {0.0f, 0.3f, 0.0f}, {0.6f, 0.85f, 1.0f, 1.0f}, 30, 3.0f, 0.6f, 0.15f,
                             0.7f);
    ally.par_special_appear = effect(root, "par_special_appear", {0.0f, 0.5f, 0.0f}, {1.0f, 0.85f, 0.3f, 1.0f}, 50,
                                     4.0f, 1.0f, 0.2f, 1.2f);
    // The one effect here with a gravity of its own; the others keep the default of zero.
    ally.par_buff = effect(root, "par_buff", {0.0f, 0.05f, 0.0f}, {0.4f, 1.0f, 0.5f, 1.0f}, 18, 1.2f, 0.7f, 0.12f, 0.8f,
                           -0.1f);
}

namespace {
// A thrown pebble or bomb: a trigger sphere on its own body, hidden until thrown.
template <class Arrow>
Arrow* add_throw(zg::GameObject& root, int i, const zg::Color& color, float size) {
    const std::string name = "throw_" + std::to_string(i);
    zg::GameObject* o = child(root, name.c_str());
    o->transform().set_local_scale(zg::Vec3(size));
    o->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Sphere, color);
    auto* body = o->add_component<zg::Rigidbody>();
    // Gravity is off so that the physics step does not pull the sphere down in flight.
    body->set_use_gravity(false);
    o->add_component<zg::SphereCollider>(0.5f)->set_trigger(true);
    // Added after the body and the collider, so both are already on the object when the arrow
    // component arrives.
    auto* arrow = o->add_component<Arrow>();
    o->set_active(false);
    return arrow;
}

// Grows by 0.01 per evolution, from 0.18 at e1 to 0.32 at e15.
float throw_size(evolution e) { return 0.18f + 0.01f * static_cast<float>(evolution_index(e)); }
}  // namespace

void add_ally_throws(zg::GameObject& root, Ally& ally, evolution e) {
    ally.throw_objects.clear();
    for (int i = 0; i < kThrowsPerUnit; ++i)
        ally.throw_objects.emplace_back(add_throw<ArrowAlly>(root, i, {0.35f, 0.75f, 1.0f, 1.0f}, throw_size(e)));
}

void add_enemy_throws(zg::GameObject& root, Enemy& enemy, evolution e) {
    enemy.throw_objects.clear();
    for (int i = 0; i < kThrowsPerUnit; ++i) {
        // Same build as the ally's throw, but each arrow also carries its own impact effect as a
        // child.
        ArrowEnemy* arrow = add_throw<ArrowEnemy>(root, i, {1.0f, 0.45f, 0.2f, 1.0f}, throw_size(e));
        // The impact effect stays where it was played: world units, not scaled with the arrow.
        arrow->endParticale = effect(arrow->game_object(), "endParticale", zg::Vec3(0.0f), {1.0f, 0.6f, 0.2f, 1.0f}, 14,
                                     2.5f, 0.4f, 0.12f, 0.5f);
        enemy.throw_objects.emplace_back(arrow);
    }
}

void add_beam(zg::GameObject& /*root*/, Ally& ally, const zg::CharacterLook& look) {
    zg::CharacterRig rig;
    zg::build_character_rig(look, zg::CharacterPose{}, rig);
    // The tip offset is relative to the hand, so the hand's matrix carries it into model space; w
    // = 1 makes the translation count as well as the rotation. The model sits at zero offset under
    // the body, so the point can be used as a body position unchanged.
    const zg::Vec3 muzzle = zg::Vec3(rig.hand[1] * zg::Vec4(zg::item_tip_offset(look.item), 1.0f));
    // Under the body, so the beam leaves the emitter whichever way the unit has turned.
    zg::GameObject* o = child(*ally.body, "beam", muzzle);
    auto* line = o->add_component<zg::LineRenderer>();
    line->set_width(0.12f, 0.08f);
    line->set_colors({0.4f, 1.0f, 1.0f, 1.0f}, {0.9f, 0.3f, 1.0f, 1.0f});
    line->set_texture("beam");
    o->add_component<ScrollTexture>()->ScrollSpeedX(-3.0f);
    auto* beam = o->add_component<LaserBeam>();
    beam->lineOfSight = line;
    zg::GameObject* start = child(*o, "beamStart");
    start->transform().set_local_scale(zg::Vec3(0.25f));
    start->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Sphere, zg::Color{0.6f, 1.0f, 1.0f, 0.8f});
    // Has its own switch besides the beam's: activating the beam object alone leaves this glow
    // hidden.
    start->set_active(false);
    beam->beamStart = start;
    o->set_active(false);
    ally.beam = beam;
}

void add_key(zg::GameObject& root, Enemy& enemy, float height) {
    // Sits 0.4 above the centre of the bar and 0.18 above the rank pips.
    zg::GameObject* key = child(root, "key_drop", {0.0f, height + 0.75f, 0.0f});
    key->transform().set_local_scale({0.18f, 0.3f, 0.06f});
    key->add_component<zg::MeshRenderer>(zg::PrimitiveShape::Box, zg::Color{1.0f, 0.8f, 0.15f, 1.0f});
    key->add_component<KeyFlight>();
    key->set_active(false);
    enemy.key_drop = key;
}

void add_coin_labels(zg::GameObject& root, Enemy& enemy, float height) {
    zg::Canvas* canvas = zg::make_canvas(root.engine(), "coin_canvas", kLabelCanvasOrder, &root);
    zg::RectTransform* anchor = zg::make_rect(canvas->game_object(), "coin_anchor", {1.0f, 1.0f});
    // Both anchors are the same corner, so the rect keeps its size when the canvas is resized and
    // its position is measured from one fixed point.
    anchor->set_anchors({0.0f, 1.0f}, {0.0f, 1.0f});
    auto* follow = anchor->game_object().add_component<CoinLabelAnchor>();
    // The anchor is a canvas object, so it needs the root and an offset over the head to keep up
    // with the unit in the world.
    follow->follow = &root;
    follow->offset = {0.0f, height + 0.6f, 0.0f};
    enemy.txt_moneys.clear();
    for (int i = 0; i < kCoinLabels; ++i) {
        const std::string name = "txt_money_" + std::to_string(i);
        // Sizes in canvas units at a label scale of 1; the labels show at 0.01 to 0.015 of a
        // world unit per canvas unit.
        zg::Text* label = zg::make_text(anchor->game_object(), name, "$0", {400, 90}, 64.0f);
        label->set_color({0.1f, 0.06f, 0.0f, 0.85f});
        label->set_bold(true);
        label->set_overflow(zg::TextOverflow::Overflow);
        // The label and its first child show the same text; a child draws over its parent, so the
        // dark label is the shadow and the child, a little up and left, the gold face.
        zg::Text* front = zg::make_text(label->game_object(), "face", "$0", {400, 90}, 64.0f);
        front->set_color({1.0f, 0.86f, 0.2f, 1.0f});
        front->set_bold(true);
        front->set_overflow(zg::TextOverflow::Overflow);
        if (auto* r = front->game_object().get_component<zg::RectTransform>()) r->set_anchored_position({-4.0f, 4.0f});
        // Hides the face too, since it is a child. Only the dark label is stored, so code that
        // changes the amount reaches the face through it.
        label->game_object().set_active(false);
        enemy.txt_moneys.emplace_back(label);
    }
}

}  // namespace unit_parts
