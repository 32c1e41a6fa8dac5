// The 3D scene drawn offscreen and checked pixel by pixel: colours, lighting, where things land on
// the screen, what is not drawn, fog, outline, transparency and batching.
#include <stb_image.h>

#include <filesystem>

#include "offscreen_fixture.h"
#include "platform/scene3d/outline.h"

namespace zg::test {
namespace {

constexpr int kCx = 270, kCy = 480;  // screen centre

using SceneRender = OffscreenRender;

// The test scene of the CI check: a red box in the middle on a blue background, lit head-on.
TEST_F(SceneRender, ScreenshotShowsTheBoxOnTheBackground) {
    add_camera();
    add_light(0.5f);
    set_ambient(0.25f);
    add_mesh(PrimitiveShape::Box, {1, 0, 0, 1}, {0, 0, 0}, {2, 2, 2});

    const std::string path = ::testing::TempDir() + "zg_scene_render.png";
    std::filesystem::remove(path);
    std::string error;
    ScreenshotResult reported;
    int reports = 0;
    ASSERT_TRUE(renderer().request_screenshot(path, error, [&](const ScreenshotResult& r) {
        reported = r;
        ++reports;
    })) << error;
    EXPECT_FALSE(std::filesystem::exists(path)) << "taken before any frame was drawn";
    render();
    renderer().flush_screenshots();
    ASSERT_EQ(reports, 1);
    ASSERT_TRUE(reported.ok) << reported.error;
    EXPECT_EQ(reported.path, path);

    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(png, nullptr) << "not a readable PNG";
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    auto at = [&](int x, int y) {
        return Rgba8{png[(y * w + x) * 3], png[(y * w + x) * 3 + 1], png[(y * w + x) * 3 + 2], 255};
    };
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_TRUE(near_color(at(x, y), {0, 0, 255, 255}, 0));
    // Ambient 0.25 plus the light's 0.5 on a face turned straight at it.
    EXPECT_TRUE(near_color(at(kCx, kCy), {byte_of(0.75f), 0, 0, 255}));
    stbi_image_free(png);
}

// Each primitive with a face turned to the camera (and to the light behind it) shows its lit colour;
// a one-sided quad seen from behind is culled.
struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    Vec3 euler;
    float lit;  // expected brightness at the centre; 0 means background
    int tolerance;
    float size = 2;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

const ShapeCase kShapeCases[] = {
    {"box", PrimitiveShape::Box, {0, 0, 0}, 0.75f, 1},
    {"turned box", PrimitiveShape::Box, {0, 90, 0}, 0.75f, 1},
    {"sphere", PrimitiveShape::Sphere, {0, 0, 0}, 0.75f, 2},
    {"cylinder", PrimitiveShape::Cylinder, {0, 0, 0}, 0.75f, 2},
    {"capsule", PrimitiveShape::Capsule, {0, 0, 0}, 0.75f, 2},
    // The slope leans back by atan(0.5): Lambert gives about 0.25 + 0.5 * 0.89.
    {"cone", PrimitiveShape::Cone, {0, 0, 0}, 0.69f, 4},
    {"plane stood up", PrimitiveShape::Plane, {-90, 0, 0}, 0.75f, 1, 0.2f},
    {"quad", PrimitiveShape::Quad, {0, 0, 0}, 0.75f, 1},
    {"quad from behind", PrimitiveShape::Quad, {0, 180, 0}, 0.0f, 0},
};

class ShapeRender : public OffscreenRender, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeRender, CentrePixelHasTheLitColour) {
    const ShapeCase& c = GetParam();
    add_camera();
    add_light(0.5f);
    set_ambient(0.25f);
    add_mesh(c.shape, {0.2f, 1, 0.6f, 1}, {0, 0, 0}, Vec3(c.size), c.euler);
    const Image frame = render();
    const Rgba8 want = c.lit > 0 ? Rgba8{byte_of(0.2f * c.lit), byte_of(c.lit), byte_of(0.6f * c.lit), 255}
                                 : Rgba8{0, 0, 255, 255};
    EXPECT_TRUE(near_color(frame.pixel(kCx, kCy), want, c.tolerance));
    EXPECT_TRUE(near_color(frame.pixel(5, 5), {0, 0, 255, 255}, 0));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeRender, ::testing::ValuesIn(kShapeCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

// The camera's maths (used for picking and for placing UI over objects) and the renderer agree on
// where a world point lands, and the picture is not mirrored: +X right, +Y up.
TEST_F(SceneRender, ObjectsLandWhereTheCameraSaysTheyDo) {
    Camera* cam = add_camera({2, 6, -14}, {0, 0, 1, 1}, {20, -8, 0});
    add_light(0.6f, {30, 20, 0});
    struct Marker {
        Vec3 at;
        Color color;
    };
    const Marker markers[] = {
        {{0, 0, 0}, {1, 0, 0, 1}}, {{3, 0, 0}, {0, 1, 0, 1}}, {{0, 3, 0}, {1, 1, 0, 1}}, {{-2, -1, 6}, {1, 0, 1, 1}}};
    for (const Marker& m : markers) add_mesh(PrimitiveShape::Sphere, m.color, m.at, {0.6f, 0.6f, 0.6f});
    const Image frame = render();
    for (const Marker& m : markers) {
        const Vec3 s = cam->world_to_screen_point(m.at);
        const Rgba8 p = frame.pixel(int(s.x), int(s.y));
        // Lit or not, the hue tells the markers apart.
        EXPECT_EQ(p.r > 40, m.color.r > 0) << m.at.x << "," << m.at.y << "," << m.at.z;
        EXPECT_EQ(p.g > 40, m.color.g > 0) << m.at.x << "," << m.at.y << "," << m.at.z;
        EXPECT_EQ(p.b > 40, m.color.b > 0) << m.at.x << "," << m.at.y << "," << m.at.z;
    }
    const Vec3 centre = cam->world_to_screen_point({0, 0, 0});
    EXPECT_GT(cam->world_to_screen_point({3, 0, 0}).x, centre.x + 50);
    EXPECT_LT(cam->world_to_screen_point({0, 3, 0}).y, centre.y - 50);
}

// Renderers that must not show: each case hides the one box in its own way.
struct HiddenCase {
    const char* name;
    void (*hide)(MeshRenderer&, Camera&);
};
void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

const HiddenCase kHiddenCases[] = {
    {"not visible", [](MeshRenderer& r, Camera&) { r.set_visible(false); }},
    {"disabled", [](MeshRenderer& r, Camera&) { r.set_enabled(false); }},
    {"object inactive", [](MeshRenderer& r, Camera&) { r.game_object().set_active(false); }},
    {"layer not in the culling mask",
     [](MeshRenderer& r, Camera& c) {
         r.game_object().set_layer(layers::UI);
         c.set_culling_mask(layers::All & ~layers::bit(layers::UI));
     }},
    {"fully transparent",
     [](MeshRenderer& r, Camera&) {
         r.set_color({1, 0, 0, 0});
     }},
    {"behind the camera",
     [](MeshRenderer& r, Camera&) {
         r.transform().set_position({0, 0, -20});
     }},
    {"beyond the far plane", [](MeshRenderer&, Camera& c) { c.set_clip_planes(0.3f, 5.0f); }},
};

class HiddenRender : public OffscreenRender, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenRender, LeavesTheBackground) {
    Camera* cam = add_camera();
    add_light();
    MeshRenderer* box = add_mesh(PrimitiveShape::Box, {1, 0, 0, 1}, {0, 0, 0}, {2, 2, 2});
    ASSERT_FALSE(near_color(render().pixel(kCx, kCy), {0, 0, 255, 255}, 0)) << "the box shows before it is hidden";
    GetParam().hide(*box, *cam);
    EXPECT_TRUE(near_color(render().pixel(kCx, kCy), {0, 0, 255, 255}, 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, HiddenRender, ::testing::ValuesIn(kHiddenCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

// Linear fog on the distance along the view: none before start, all fog colour past end.
struct FogCase {
    const char* name;
    bool enabled;
    float face_distance;
    float fog_share;
};
void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }

const FogCase kFogCases[] = {
    {"off", false, 60, 0.0f},      {"before start", true, 15, 0.0f},
    {"halfway", true, 60, 0.5f},   {"three quarters", true, 80, 0.75f},
    {"past end", true, 150, 1.0f},
};

class FogRender : public OffscreenRender, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogRender, FarFacesTakeTheFogColour) {
    const FogCase& c = GetParam();
    add_camera({0, 0, 0})->set_clip_planes(0.3f, 500.0f);
    add_light(0.5f);
    RenderSettings& settings = RenderSettings::of(engine);
    settings.set_ambient_color({0.25f, 0.25f, 0.25f, 1});
    settings.set_fog({c.enabled, {0.5f, 0.6f, 0.7f, 1}, 20.0f, 100.0f});
    // A box big enough to fill the centre at any distance; its front face at `face_distance`.
    const float size = c.face_distance * 0.2f;
    add_mesh(PrimitiveShape::Box, {1, 0, 0, 1}, {0, 0, c.face_distance + size * 0.5f}, {size, size, size});
    const float t = c.fog_share;
    const Rgba8 want{byte_of(0.75f * (1 - t) + 0.5f * t), byte_of(0.6f * t), byte_of(0.7f * t), 255};
    EXPECT_TRUE(near_color(render().pixel(kCx, kCy), want, 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, FogRender, ::testing::ValuesIn(kFogCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

// The highlighted unit: a band of the outline colour just outside its silhouette, the unit itself
// unchanged, and the band shown even where something stands in front.
TEST_F(SceneRender, OutlineDrawsABandAroundTheHighlightedObject) {
    add_camera();
    add_light(0.5f);
    set_ambient(0.25f);
    GameObject* unit = engine.create("unit");
    // The renderer sits on a child: the outline covers the whole model under its object.
    GameObject* body = engine.create("body", unit);
    body->transform().set_local_scale({2, 2, 2});
    body->add_component<MeshRenderer>(PrimitiveShape::Box, Color{1, 0, 0, 1});
    // Something nearer the camera, over the band on the left.
    add_mesh(PrimitiveShape::Box, {0, 1, 0, 1}, {-3, 0, -4}, {2.2f, 4, 0.2f});

    const Image before = render();
    Outline* outline = unit->add_component<Outline>(Color{1, 1, 0, 1}, 6.0f);
    const Image lit = render();

    // The box's front face spans 1 unit either side at 9 units away: 831 px focal length.
    const int edge = kCx + int(831.4f / 9.0f);
    const Rgba8 yellow{255, 255, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_TRUE(near_color(before.pixel(edge + 3, kCy), blue, 0));
    EXPECT_TRUE(near_color(lit.pixel(edge + 3, kCy), yellow, 0));
    EXPECT_TRUE(near_color(lit.pixel(edge + 20, kCy), blue, 0));
    EXPECT_TRUE(near_color(lit.pixel(kCx, kCy), {byte_of(0.75f), 0, 0, 255}));
    // The left band crosses the green slab in front.
    const int left = kCx - int(831.4f / 9.0f) - 3;
    EXPECT_FALSE(near_color(before.pixel(left, kCy), yellow, 10));
    EXPECT_TRUE(near_color(lit.pixel(left, kCy), yellow, 0));

    outline->set_enabled(false);
    EXPECT_TRUE(near_color(render().pixel(edge + 3, kCy), blue, 0));
}

TEST_F(SceneRender, TransparentObjectsBlendOverWhatIsBehind) {
    add_camera();
    add_light(0.5f);
    set_ambient(0.25f);
    add_mesh(PrimitiveShape::Box, {1, 0, 0, 1}, {0, 0, 0}, {2, 2, 2});
    // Drawn before the box in the scene order: the transparent pass still puts it on top.
    add_mesh(PrimitiveShape::Quad, {1, 1, 1, 0.5f}, {0, 0, -3}, {1, 1, 1});
    const Image frame = render();
    const uint8_t half = byte_of(0.75f * 0.5f);
    EXPECT_TRUE(near_color(frame.pixel(kCx, kCy), {byte_of(0.75f), half, half, 255}, 2));
}

TEST_F(SceneRender, VertexColoursTintOnlyWhenAsked) {
    add_camera();
    add_light(0.5f);
    set_ambient(0.5f);
    const Vec3 n{0, 0, -1};
    const Rgba8 green{0, 255, 0, 255};
    auto mesh = std::make_shared<const Mesh>(
        std::vector<MeshVertex>{
            {{-2, -2, 0}, n, green}, {{2, -2, 0}, n, green}, {{2, 2, 0}, n, green}, {{-2, 2, 0}, n, green}},
        std::vector<uint16_t>{0, 2, 1, 0, 3, 2});
    MeshRenderer* r = add_mesh(PrimitiveShape::Quad, {1, 1, 1, 1});
    r->set_mesh(mesh);
    EXPECT_TRUE(near_color(render().pixel(kCx, kCy), {255, 255, 255, 255}));
    r->set_use_vertex_colors(true);
    EXPECT_TRUE(near_color(render().pixel(kCx, kCy), {0, 255, 0, 255}));
}

// Hundreds of objects become one instanced draw per mesh, and a frame reads back the same every
// time it is drawn.
TEST_F(SceneRender, ManyObjectsBatchIntoOneDrawPerMesh) {
    add_camera({0, 30, -40}, {0, 0, 1, 1}, {35, 0, 0});
    add_light(0.7f, {50, 30, 0});
    for (int i = 0; i < 400; ++i)
        add_mesh(PrimitiveShape::Box, {1, 0.5f, 0, 1}, {float(i % 20) - 10, 0, float(i / 20) - 10});
    for (int i = 0; i < 100; ++i)
        add_mesh(PrimitiveShape::Sphere, {0, 0.5f, 1, 1}, {float(i % 10) * 2 - 10, 2, float(i / 10) * 2 - 10});
    add_mesh(PrimitiveShape::Box, {1, 1, 1, 1}, {0, 0, -100});  // behind the camera

    const Image first = render();
    EXPECT_EQ(renderer().stats().draw_calls, 2u);
    EXPECT_EQ(renderer().stats().instances, 500u);
    EXPECT_EQ(renderer().stats().culled, 1u);
    const Image second = render();
    EXPECT_EQ(first.rgba, second.rgba);
}

TEST_F(SceneRender, SmallRoundShapesUseFewerTriangles) {
    add_camera()->set_clip_planes(0.3f, 1000);
    add_light();
    MeshRenderer* ball = add_mesh(PrimitiveShape::Sphere, {1, 0, 0, 1}, {0, 0, 0}, {4, 4, 4});
    render();
    const uint32_t near_triangles = renderer().stats().triangles;
    ball->transform().set_position({0, 0, 300});
    render();
    EXPECT_EQ(renderer().stats().instances, 1u);
    EXPECT_LT(renderer().stats().triangles * 2, near_triangles);
    // A mesh built in code has one level only.
    ball->set_mesh(primitive_mesh(PrimitiveShape::Sphere));
    render();
    EXPECT_EQ(renderer().stats().triangles, near_triangles);
}

TEST_F(SceneRender, NoCameraClearsToBlack) {
    add_mesh(PrimitiveShape::Box, {1, 0, 0, 1});
    const Image frame = render();
    EXPECT_TRUE(near_color(frame.pixel(kCx, kCy), {0, 0, 0, 255}, 0));
    EXPECT_EQ(renderer().stats().draw_calls, 0u);
}

}  // namespace
}  // namespace zg::test
