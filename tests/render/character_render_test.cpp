// Character figures drawn offscreen: their colours where they stand, each side's palette, poses
// read from the Animator (a dead figure lies low), the outline of a held unit, detail levels and
// batching.
#include <algorithm>
#include <string>
#include <vector>

#include "offscreen_fixture.h"
#include "platform/anim/animator.h"
#include "platform/scene3d/character_model.h"
#include "platform/scene3d/outline.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace zg::test {
namespace {

constexpr int kCx = 270, kCy = 480;
const Rgba8 kBlue{0, 0, 255, 255};

// The box of pixels that are not the background, in screen pixels.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
    int height() const { return bottom - top + 1; }
};
Box drawn_box(const Image& frame, const Rgba8& background = kBlue) {
    Box b;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (!(frame.pixel(x, y) == background)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}
int differing_pixels(const Image& a, const Image& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
    return n;
}

class CharacterRender : public OffscreenRender {
protected:
    // A figure facing the default camera (which looks along +Z from z = -10).
    CharacterModel* add_figure(const CharacterLook& look, FigureTint tint = FigureTint::Plain,
                               const Vec3& at = {0, 0, 0}) {
        GameObject* o = engine.create("unit");
        o->transform().set_position(at);
        o->transform().set_euler_angles({0, 180, 0});
        return o->add_component<CharacterModel>(look, tint);
    }
    static Animator* play(CharacterModel* m, const std::string& state, float clip_length, bool loop,
                          float normalized_time) {
        Animator* a = m->game_object().get_component<Animator>();
        if (!a) a = m->game_object().add_component<Animator>();
        a->add_state(state, clip_length, loop);
        a->play(state, 0, normalized_time);
        return a;
    }
    // A tall figure whose torso is at the screen centre.
    CharacterModel* add_centred_figure(const CharacterLook& look, FigureTint tint = FigureTint::Plain) {
        CharacterLook big = look;
        big.height = 4;
        return add_figure(big, tint, {0, -0.45f * big.height, 0});
    }
    void lit_scene(const Vec3& camera = {0, 0, -10}, const Vec3& euler = {0, 0, 0}) {
        add_camera(camera, {0, 0, 1, 1}, euler);
        add_light(0.5f);
        set_ambient(0.25f);
    }
};

// A popup's picture of a unit: the figure stands in its interface rectangle, over the canvas,
// wherever its object is in the world, and goes with the rectangle's object.
TEST_F(CharacterRender, AScreenSpaceFigureStandsInItsInterfaceRectangle) {
    lit_scene();
    Canvas* canvas = make_canvas(engine, "c");
    RectTransform* stand = make_rect(canvas->game_object(), "stand", {240, 240});
    stand->place({0.0f, 1.0f}, {60.0f, -80.0f}, {240, 240});
    CharacterLook look;
    look.body = {0.9f, 0.5f, 0.1f, 1};
    stand->game_object().add_component<CharacterModel>(look)->set_screen_space(true, -25.0f);

    const Image frame = render();
    const Box b = drawn_box(frame);
    ASSERT_FALSE(b.empty());
    const float s = canvas->scale_factor();
    const UiRect r = stand->canvas_rect();
    EXPECT_GE(b.left, int(r.x * s));
    EXPECT_LE(b.right, int((r.x + r.w) * s) + 1);
    EXPECT_GE(b.top, int(r.y * s));
    EXPECT_LE(b.bottom, int((r.y + r.h) * s) + 1);
    EXPECT_GT(b.height(), int(0.8f * r.h * s)) << "the figure fills most of its rectangle's height";

    stand->game_object().set_active(false);
    EXPECT_TRUE(drawn_box(render()).empty());
}

TEST_F(CharacterRender, BodyColourAtTheScreenCentre) {
    lit_scene();
    CharacterLook look;
    look.body = {0.9f, 0.5f, 0.1f, 1};
    add_centred_figure(look);
    const Image frame = render();
    // The torso's front faces the camera and the light. It is a rounded eight-sided block, lit at
    // its corners: their normals, 22.5 degrees off the front, leave the light at a smaller angle
    // once the block is stretched wider than deep.
    const CharacterProportions p = character_proportions(look);
    const float side = std::sin(22.5f * math::DegToRad) / p.torso_width,
                front = std::cos(22.5f * math::DegToRad) / p.torso_depth;
    const float lit = 0.25f + 0.5f * front / std::hypot(side, front);
    EXPECT_TRUE(
        near_color(frame.pixel(kCx, kCy), {byte_of(0.9f * lit), byte_of(0.5f * lit), byte_of(0.1f * lit), 255}, 2));
    EXPECT_TRUE(near_color(frame.pixel(5, 5), kBlue, 0));
}

TEST_F(CharacterRender, EnemyAndAllyOfOneLookDiffer) {
    lit_scene();
    CharacterLook look;
    CharacterModel* m = add_centred_figure(look);
    const Rgba8 ally = render().pixel(kCx, kCy);
    m->set_tint(FigureTint::Hostile);
    const Rgba8 enemy = render().pixel(kCx, kCy);
    EXPECT_GT(int(enemy.r), int(ally.r) + 30);
    EXPECT_LT(int(enemy.b), int(ally.b) - 30);
}

TEST_F(CharacterRender, EnemyEyesGlowInTheDark) {
    add_camera();
    set_ambient(0.0f);  // and no light: only glowing parts show
    CharacterModel* m = add_centred_figure({});
    const auto red_pixels = [&] {
        const Image frame = render();
        int n = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const Rgba8 p = frame.pixel(x, y);
                if (p.r > 200 && p.g < 80) ++n;
            }
        return n;
    };
    EXPECT_EQ(red_pixels(), 0);
    m->set_tint(FigureTint::Hostile);
    EXPECT_GT(red_pixels(), 20);
}

TEST_F(CharacterRender, ADeadFigureLiesLowerThanAStandingOne) {
    lit_scene({0, 3, -10}, {15, 0, 0});
    CharacterLook look;
    look.height = 2;
    CharacterModel* m = add_figure(look);
    play(m, "Idle", 2.0f, true, 0.0f);
    const Box idle = drawn_box(render());
    Animator* a = play(m, "Die", 0.8f, false, 0.0f);
    for (int i = 0; i < 90; ++i) engine.step(1.0 / 60);  // past the end of the clip: it stays down
    ASSERT_TRUE(a->is_finished());
    const Box dead = drawn_box(render());
    ASSERT_FALSE(idle.empty());
    ASSERT_FALSE(dead.empty());
    EXPECT_GT(dead.top, idle.top + idle.height() / 2);
    EXPECT_LT(dead.height(), idle.height() / 2);
}

// Each action, named as content names its states, poses the figure visibly differently from
// standing idle.
TEST_F(CharacterRender, EveryActionPosesTheFigure) {
    lit_scene({0, 2, -8}, {10, 0, 0});
    CharacterLook look;
    look.height = 2;
    look.item = CharacterItem::Sword;
    CharacterModel* m = add_figure(look);
    play(m, "Idle", 2.0f, true, 0.0f);
    const Image idle = render();
    const char* kStates[] = {"walk",    "Run",  "RUN_BACK", "Attack",   "Hit", "Base Layer.Die",
                             "Victory", "Jump", "FlyUp",    "fly_down", "Spin"};
    for (const char* state : kStates) {
        play(m, state, 1.0f, false, 0.3f);
        EXPECT_GT(differing_pixels(idle, render()), 400) << state;
    }
    play(m, "Dance of the Seven Veils", 1.0f, false, 0.0f);
    EXPECT_EQ(differing_pixels(idle, render()), 0) << "an unknown state stands idle";
}

TEST_F(CharacterRender, OutlineBandsTheHeldFigure) {
    lit_scene();
    CharacterModel* m = add_centred_figure({});
    const Image before = render();
    int top = -1;
    for (int y = 0; y < kHeight && top < 0; ++y)
        if (!(before.pixel(kCx, y) == kBlue)) top = y;
    ASSERT_GT(top, 20);
    // The outline sits on the unit's root; the model may be anywhere below it.
    Outline* outline = m->game_object().add_component<Outline>(Color{1, 1, 0, 1}, 6.0f);
    const Image lit = render();
    const Rgba8 yellow{255, 255, 0, 255};
    EXPECT_TRUE(near_color(lit.pixel(kCx, top - 3), yellow, 0));
    EXPECT_TRUE(near_color(lit.pixel(kCx, top - 15), kBlue, 0));
    EXPECT_TRUE(near_color(lit.pixel(kCx, kCy), before.pixel(kCx, kCy), 0)) << "the figure itself is unchanged";
    outline->set_enabled(false);
    EXPECT_EQ(differing_pixels(before, render()), 0);
}

TEST_F(CharacterRender, SmallFiguresUseFewerTriangles) {
    lit_scene();
    CharacterLook look;
    look.item = CharacterItem::Staff;
    look.headgear = Headgear::WizardHat;
    CharacterModel* m = add_centred_figure(look);
    render();
    const uint32_t near_triangles = renderer().stats().triangles;
    m->transform().set_position({0, 0, 150});
    render();
    EXPECT_EQ(renderer().stats().instances, 1u);
    EXPECT_LT(renderer().stats().triangles * 3, near_triangles);
}

// Figures of one kind go out in one draw call, however many; colours and poses differ freely.
TEST_F(CharacterRender, FiguresOfOneKindShareADrawCall) {
    lit_scene({0, 12, -16}, {35, 0, 0});
    for (int i = 0; i < 60; ++i) {
        CharacterLook look;
        look.body = {float(i % 5) * 0.2f, 0.5f, 0.8f, 1};
        CharacterModel* m = add_figure(look, i % 2 ? FigureTint::Hostile : FigureTint::Plain,
                                       {float(i % 10) * 1.2f - 6, 0, float(i / 10) * 1.2f});
        play(m, i % 3 ? "Run" : "Attack", 0.6f, true, float(i) * 0.1f);
    }
    const Image first = render();
    EXPECT_EQ(renderer().stats().draw_calls, 1u);
    EXPECT_EQ(renderer().stats().instances, 60u);
    CharacterLook crowned;
    crowned.headgear = Headgear::Crown;
    CharacterModel* king = add_figure(crowned, FigureTint::Plain, {0, 0, 8});
    render();
    EXPECT_EQ(renderer().stats().draw_calls, 2u);
    EXPECT_EQ(renderer().stats().instances, 61u);
    king->game_object().set_active(false);
    EXPECT_EQ(render().rgba, first.rgba) << "a frame draws the same every time";
}

struct HiddenCase {
    const char* name;
    void (*hide)(CharacterModel&, Camera&);
};
void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

const HiddenCase kHiddenCases[] = {
    {"not visible", [](CharacterModel& m, Camera&) { m.set_visible(false); }},
    {"disabled", [](CharacterModel& m, Camera&) { m.set_enabled(false); }},
    {"object inactive", [](CharacterModel& m, Camera&) { m.game_object().set_active(false); }},
    {"layer not in the culling mask",
     [](CharacterModel& m, Camera& c) {
         m.game_object().set_layer(layers::UI);
         c.set_culling_mask(layers::All & ~layers::bit(layers::UI));
     }},
    {"behind the camera",
     [](CharacterModel& m, Camera&) {
         m.transform().set_position({0, 0, -30});
     }},
    {"no height", [](CharacterModel& m, Camera&) { m.look.height = 0; }},
};

class HiddenCharacter : public CharacterRender, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenCharacter, LeavesTheBackground) {
    lit_scene();
    CharacterModel* m = add_centred_figure({});
    ASSERT_FALSE(near_color(render().pixel(kCx, kCy), kBlue, 0)) << "the figure shows before it is hidden";
    GetParam().hide(*m, *Camera::main(engine));
    EXPECT_TRUE(drawn_box(render()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenCharacter, ::testing::ValuesIn(kHiddenCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

// A crowd standing on one place in one pose is one figure on the screen: drawn once, the same
// picture, until one steps aside.
TEST_F(CharacterRender, CrowdFiguresOnOnePlaceInOnePoseAreDrawnOnce) {
    lit_scene();
    CharacterLook look;
    look.item = CharacterItem::Bomb;
    std::vector<CharacterModel*> crowd;
    for (int i = 0; i < 31; ++i) {
        crowd.push_back(add_centred_figure(look));
        crowd.back()->set_crowd(true);
        play(crowd.back(), "Run", 0.6f, true, 0.3f);
    }
    for (CharacterModel* m : crowd) m->set_enabled(m == crowd.front());
    const Image one = render();
    for (CharacterModel* m : crowd) m->set_enabled(true);
    EXPECT_EQ(render().rgba, one.rgba);
    EXPECT_EQ(renderer().stats().instances, 1u);
    EXPECT_EQ(renderer().stats().merged, 30u);
    crowd.back()->transform().set_position({1.5f, -1.8f, 0});
    render();
    EXPECT_EQ(renderer().stats().instances, 2u);
    // Out of the crowd, each is a figure of its own again.
    for (CharacterModel* m : crowd) m->set_crowd(false);
    render();
    EXPECT_EQ(renderer().stats().instances, 31u);
}

// A runner's gun is drawn in the crowd figure's hand; out of the crowd it holds its look's item.
TEST_F(CharacterRender, ACrowdFigureHoldsItsCrowdItemOnlyInTheCrowd) {
    lit_scene();
    CharacterLook look;
    look.item = CharacterItem::Bomb;
    CharacterModel* m = add_centred_figure(look);
    const Image own = render();
    const Vec3 bomb = m->item_tip_position();
    m->set_crowd_item(CharacterItem::Gun, 1.6f);
    EXPECT_EQ(render().rgba, own.rgba) << "not a crowd figure yet";
    m->set_crowd(true);
    const Image armed = render();
    EXPECT_GT(differing_pixels(own, armed), 200) << "the gun, and the arm that aims it";
    EXPECT_GT(glm::distance(m->item_tip_position(), bomb), 0.1f) << "shots leave from the gun's muzzle";
    m->set_crowd(false);
    EXPECT_EQ(render().rgba, own.rgba);
}

}  // namespace
}  // namespace zg::test
