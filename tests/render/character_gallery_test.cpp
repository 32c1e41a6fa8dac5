// TEMPORARY: a picture of many looks and actions, for looking at by eye.
#include <cstdlib>
#include <string>

#include "platform/anim/animator.h"
#include "platform/scene3d/character_model.h"
#include "offscreen_fixture.h"

namespace zg::test {
namespace {

using Gallery = OffscreenRender;

// Only an unset variable gives the fallback. One set to text that is not a number reads as 0,
// because that is what atof returns.
float env(const char* name, float fallback) { return std::getenv(name) ? float(std::atof(std::getenv(name))) : fallback; }

// Runs only when ZG_GALLERY holds the path of the picture to write, so an ordinary test run skips
// it. The other ZG_ variables choose what the nine figures show. Nothing is compared: the test
// fails only if the picture cannot be saved.
TEST_F(Gallery, Write) {
    const char* out = std::getenv("ZG_GALLERY");
    if (!out) GTEST_SKIP();
    // A name other than headgear, item, action or attack matches no branch below, and all nine
    // figures then keep the default headgear and item.
    const std::string set = std::getenv("ZG_SET") ? std::getenv("ZG_SET") : "headgear";
    // The first entry to show, for paging through a longer list: 9 shows entries 9 to 17, wrapped
    // round at the list's end.
    const int from = int(env("ZG_FROM", 0));
    const float dist = env("ZG_DIST", 6.0f);
    // Height and distance scale together, so ZG_DIST slides the camera along one line through the
    // origin: 6 gives (0, 3.3, -6) and 12 gives (0, 6.6, -12). The pitch does not follow and is
    // set separately.
    add_camera({0, dist * 0.55f, -dist}, {0.55f, 0.75f, 0.95f, 1}, {env("ZG_PITCH", 25), 0, 0});
    add_light(0.8f, {50, 30, 0});
    set_ambient(0.45f);
    // ZG_FROM counts in this order, and the 12 used as the modulus below must match the number of
    // entries.
    static const char* kActions[] = {"Idle", "Walk", "Run", "RunBack", "Attack", "Hit", "Die", "Victory", "Jump", "FlyUp", "FlyDown", "Spin"};
    for (int i = 0; i < 9; ++i) {
        GameObject* o = engine.create("unit");
        // Three columns by three rows, the row farthest from the camera first: figure 0 stands at
        // (-1.3, 0, 1.6), figure 8 at (1.3, 0, -1.6).
        o->transform().set_position({float(i % 3) * 1.3f - 1.3f, 0, float(2 - i / 3) * 1.6f - 1.6f});
        o->transform().set_euler_angles({0, env("ZG_YAW", 200), 0});
        CharacterLook look;
        std::string action = std::getenv("ZG_ACTION") ? std::getenv("ZG_ACTION") : "Idle";
        const int k = from + i;
        if (set == "headgear") look.headgear = Headgear(k % kHeadgearCount);
        if (set == "item") {
            look.item = CharacterItem(k % kCharacterItemCount);
            look.headgear = Headgear::Cap;
        }
        // Here the list decides the action, overriding ZG_ACTION, and all figures hold the same
        // item.
        if (set == "action") {
            action = kActions[k % 12];
            look.item = CharacterItem(int(env("ZG_ITEM", 1)));
        }
        if (set == "attack") {
            action = "Attack";
            look.item = CharacterItem(k % kCharacterItemCount);
        }
        // For these switches only the variable's presence counts, so ZG_SHIELD=0 still gives a
        // shield.
        look.off_hand = std::getenv("ZG_SHIELD") ? CharacterItem::Shield : CharacterItem::None;
        look.cape = std::getenv("ZG_CAPE") != nullptr;
        look.shoulder_pads = std::getenv("ZG_PADS") != nullptr;
        o->add_component<CharacterModel>(look, std::getenv("ZG_ENEMY") ? CharacterSide::Enemy : CharacterSide::Ally);
        auto* a = o->add_component<Animator>();
        // The state must carry the name that is played next, so it is added under whichever action
        // was chosen above.
        a->add_state(action, 1.0f, false);
        a->play(action, 0, env("ZG_T", 0.3f));
    }
    render();
    std::string error;
    ASSERT_TRUE(renderer().save_screenshot(out, error)) << error;
}

}  // namespace
}  // namespace zg::test
#include "render/character_meshes.h"
namespace zg::test {
// Prints triangle counts for tuning by eye and checks nothing; it runs only when ZG_COUNTS is set.
TEST(GalleryCounts, Print) {
    if (!std::getenv("ZG_COUNTS")) GTEST_SKIP();
    const auto& m = CharacterMeshes::get();
    // Either mesh may be null and then counts as nothing. Three indices make a triangle: 36 solid
    // and 12 glowing give 48 / 3 = 16.
    auto tris = [](const PartMeshes& p) { return int((p.solid ? p.solid->indices().size() : 0) + (p.glow ? p.glow->indices().size() : 0)) / 3; };
    for (int l = 0; l < 3; ++l) {
        std::printf("level %d body:", l);
        for (int p = 0; p < kBodyPartCount; ++p) std::printf(" %d", tris(m.body(BodyPart(p), l)));
        std::printf("\n  headgear:");
        for (int h = 0; h < kHeadgearCount; ++h) std::printf(" %s=%d", headgear_name(Headgear(h)), tris(m.headgear(Headgear(h), l)));
        std::printf("\n  items:");
        for (int i = 0; i < kCharacterItemCount; ++i) std::printf(" %s=%d", item_name(CharacterItem(i)), tris(m.item(CharacterItem(i), l)));
        std::printf("\n");
    }
}
}  // namespace zg::test
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_effect.h"
namespace zg::test {
// Stages two sides of fifteen units with health bars, a beam, an aiming line and a hit effect, and
// saves it to the path in ZG_BATTLE.
TEST_F(Gallery, Battle) {
    const char* out = std::getenv("ZG_BATTLE");
    if (!out) GTEST_SKIP();
    add_camera({0, 14, -11}, {0.55f, 0.75f, 0.95f, 1}, {50, 0, 0});
    add_light(0.8f, {50, 30, 0});
    set_ambient(0.45f);
    add_mesh(PrimitiveShape::Plane, {0.4f, 0.7f, 0.3f, 1}, {0, 0, 0}, {1.2f, 1, 2});
    // Items and hats are paired by position and indexed by unit % 5, so both lists need five
    // entries; each column of a side looks alike.
    static const CharacterItem items[] = {CharacterItem::Sword, CharacterItem::Bow, CharacterItem::LaserEmitter, CharacterItem::Axe, CharacterItem::Gun};
    static const Headgear hats[] = {Headgear::Helmet, Headgear::Hood, Headgear::Visor, Headgear::Horns, Headgear::Cap};
    CharacterModel* laser = nullptr;
    for (int side = 0; side < 2; ++side)
        for (int unit = 0; unit < 15; ++unit) {
            // The near side fills z -6 to -2.8 and the far side 2 to 5.2, leaving a gap between
            // them; x runs from -3.2 to 3.2.
            const float x = float(unit % 5) * 1.6f - 3.2f, z = float(unit / 5) * 1.6f + (side ? 2.0f : -6.0f);
            // The tile's top is at 0.05 + 0.05 = 0.1, the height the unit is placed at.
            add_mesh(PrimitiveShape::Box, {0.8f, 0.8f, 0.7f, 1}, {x, 0.05f, z}, {1.4f, 0.1f, 1.4f});
            GameObject* o = engine.create("unit");
            o->transform().set_position({x, 0.1f, z});
            o->transform().set_euler_angles({0, side ? 180.0f : 0.0f, 0});
            CharacterLook look;
            look.height = 1.4f;
            look.item = items[unit % 5];
            look.headgear = hats[unit % 5];
            look.cape = unit % 4 == 0;
            auto* m = o->add_component<CharacterModel>(look, side ? CharacterSide::Enemy : CharacterSide::Ally);
            auto* a = o->add_component<Animator>();
            const char* st = unit % 3 == 0 ? "Attack" : (unit % 3 == 1 ? "Idle" : "Victory");
            a->add_state(st, 1.0f, true);
            // Staggered starts keep units in the same state from moving in step.
            a->play(st, 0, float(unit) * 0.13f);
            // Unit 2 holds the LaserEmitter but drew "Victory" above, so it is given an attack as
            // well, played last so that it takes over. The beam needs this pointer after the loop.
            if (side == 0 && unit == 2) { laser = m; a->add_state("Attack", 1.0f, true); a->play("Attack", 0, 0.5f); }
            GameObject* bar = engine.create("bar", o);
            bar->transform().set_local_position({0, 1.75f, 0});
            bar->transform().set_local_scale({1.0f, 0.12f, 0.05f});
            bar->add_component<MeshRenderer>(PrimitiveShape::Box, Color{0.15f, 0.15f, 0.15f, 1});
            GameObject* fill = engine.create("fill", o);
            // 0.8 wide and shifted by -0.1, the fill spans -0.5 to 0.3 of a bar that spans -0.5 to
            // 0.5: left edges aligned, four fifths full.
            fill->transform().set_local_position({-0.1f, 1.75f, -0.03f});
            fill->transform().set_local_scale({0.8f, 0.1f, 0.05f});
            fill->add_component<MeshRenderer>(PrimitiveShape::Box, side ? Color{0.9f, 0.2f, 0.2f, 1} : Color{0.2f, 0.85f, 0.2f, 1});
        }
    const Vec3 tip = laser->item_tip_position();
    LineRenderer* beam = engine.create("beam")->add_component<LineRenderer>();
    // The far end is at x 0, z 5.2, where unit 12 of the other side stands. The hit effect below
    // uses the same point, so move both together.
    beam->set_positions(std::vector<Vec3>{tip, {0.0f, 0.8f, 5.2f}});
    beam->set_width(0.25f, 0.35f);
    beam->set_color({0.3f, 1.0f, 0.9f, 1});
    beam->set_texture("beam");
    beam->set_texture_scale({4, 1});
    LineRenderer* aim = engine.create("aim")->add_component<LineRenderer>();
    // Runs from the near side's unit 5 to the far side's unit 6, with the middle point raised to
    // make an arc.
    aim->set_positions(std::vector<Vec3>{{-3.2f, 0.3f, -4.4f}, {-2.5f, 1.5f, -1}, {-1.6f, 0.3f, 3.6f}});
    aim->set_width(0.12f, 0.12f);
    aim->set_color({1, 1, 1, 0.9f});
    aim->set_texture("dashed");
    aim->set_texture_scale({10, 1});
    GameObject* hit = engine.create("hit");
    hit->transform().set_position({0.0f, 0.8f, 5.2f});
    auto* fx = hit->add_component<ParticleEffect>();
    fx->look.color = {1.0f, 0.8f, 0.2f, 1};
    fx->look.count = 40;
    fx->look.size = 0.25f;
    fx->look.gravity = 0.5f;
    fx->set_looping(true);
    // Two thirds of a second, so that the particles have spread and the animations have advanced
    // before the picture is taken.
    for (int i = 0; i < 40; ++i) engine.step(1.0 / 60);
    render();
    std::string error;
    ASSERT_TRUE(renderer().save_screenshot(out, error)) << error;
}
}  // namespace zg::test
