// Camera projection and unprojection, and which camera is the main one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/scene3d/camera.h"

using namespace zg;

namespace {

// One camera set-up that each CameraPose test runs against. When ortho is true, fov_or_size is the
// orthographic size, otherwise it is the field of view in degrees.
struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    bool ortho;
    float fov_or_size;
    int screen_w, screen_h;
};

const Pose kPoses[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, false, 60, 1080, 1920},
    {"runner chase cam", {0, 9, -12}, {32, 0, 0}, false, 50, 540, 960},
    {"turned and rolled", {3, -2, 7}, {-20, 135, 15}, false, 75, 800, 600},
    {"orthographic board", {1, 20, 2}, {90, 0, 0}, true, 8, 1080, 1920},
    {"orthographic tilted", {-4, 5, -6}, {30, -60, 0}, true, 3, 600, 800},
};

class CameraPose : public ::testing::TestWithParam<Pose> {
protected:
    // Runs before each test with a fresh engine, so no camera carries over from one pose to the
    // next. The screen size is set first because the conversions map to its pixels.
    void SetUp() override {
        const Pose& p = GetParam();
        engine.set_screen_size(p.screen_w, p.screen_h);
        GameObject* o = engine.create("cam");
        o->transform().set_position(p.position);
        o->transform().set_euler_angles(p.euler);
        cam = o->add_component<Camera>();
        cam->set_orthographic(p.ortho);
        if (p.ortho)
            cam->set_orthographic_size(p.fov_or_size);
        else
            cam->set_field_of_view(p.fov_or_size);
        // The depths used by points_in_view run from 1 to 140, well inside 0.3 to 500, which is
        // what lets the matrix test demand depths strictly between the planes.
        cam->set_clip_planes(0.3f, 500.0f);
    }
    // World points spread through the view: local (x, y) as fractions of the half view, z depth.
    std::vector<Vec3> points_in_view() const {
        // Gives 5 x 3 x 3 = 45 points.
        std::vector<Vec3> out;
        for (float fx : {-0.9f, -0.3f, 0.0f, 0.5f, 0.95f})
            for (float fy : {-0.8f, 0.0f, 0.7f})
                for (float depth : {1.0f, 12.5f, 140.0f}) {
                    // Turns view fractions into pixels. On a 1080 x 1920 screen fx = -0.9 gives x
                    // = 54 and fy = 0.7 gives y = 288; fy is subtracted because screen y grows
                    // downwards.
                    const Vec3 s{(fx + 1) * 0.5f * float(engine.screen_width()),
                                 (1 - fy) * 0.5f * float(engine.screen_height()), depth};
                    out.push_back(cam->screen_to_world_point(s));
                }
        return out;
    }
    Engine engine;
    // Borrowed from the object made in SetUp; the tests never delete it.
    Camera* cam = nullptr;
};

TEST_P(CameraPose, ScreenAndWorldPointsRoundTrip) {
    for (const Vec3& world : points_in_view()) {
        const Vec3 s = cam->world_to_screen_point(world);
        const Vec3 back = cam->screen_to_world_point(s);
        // Float error grows with distance, so the tolerance does too: 0.002 at depth 1 and 0.141
        // at depth 140.
        EXPECT_NEAR(glm::distance(world, back), 0.0f, 1e-3f * (1 + s.z))
            << "screen " << s.x << "," << s.y << "," << s.z;
    }
}

// The renderer draws with the matrices; game code picks with the conversions. They must agree.
TEST_P(CameraPose, ConversionsAgreeWithTheMatrices) {
    const Mat4 vp = cam->view_projection_matrix();
    for (const Vec3& world : points_in_view()) {
        const Vec4 clip = vp * Vec4(world, 1);
        // The perspective divide. In the orthographic poses w stays 1, so the same line serves
        // both projections.
        const Vec3 ndc = Vec3(clip) / clip.w;
        ASSERT_GT(ndc.z, -1.0f);
        ASSERT_LT(ndc.z, 1.0f);
        const Vec3 s = cam->world_to_screen_point(world);
        EXPECT_NEAR(s.x, (ndc.x + 1) * 0.5f * float(engine.screen_width()), 0.05f);
        EXPECT_NEAR(s.y, (1 - ndc.y) * 0.5f * float(engine.screen_height()), 0.05f);
        // View space looks down -Z, so the depth in s.z is the negated view z: the distance along
        // the camera's axis, not the straight line from the camera to the point.
        const Vec3 view = Vec3(cam->view_matrix() * Vec4(world, 1));
        EXPECT_NEAR(s.z, -view.z, 1e-3f * (1 + s.z));
    }
}

TEST_P(CameraPose, RayThroughTheCentreRunsAlongForwardFromTheNearPlane) {
    // The screen centre lies on the camera's axis in both projections, so a perspective and an
    // orthographic ray must both start at the near clip distance straight ahead.
    const Ray ray = cam->screen_point_to_ray({engine.screen_width() * 0.5f, engine.screen_height() * 0.5f});
    const Vec3 forward = cam->transform().forward();
    EXPECT_NEAR(glm::distance(ray.direction, forward), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ray.origin, cam->transform().position() + forward * cam->near_clip()), 0.0f, 1e-4f);
}

TEST_P(CameraPose, EveryRayPassesThroughItsPixel) {
    for (const Vec3& world : points_in_view()) {
        const Vec3 s = cam->world_to_screen_point(world);
        // Only the pixel goes in and the depth is dropped, so the ray has to pass through the
        // world point at whatever distance it lies.
        const Ray ray = cam->screen_point_to_ray({s.x, s.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The dot product is a distance along the ray only because the direction has length 1,
        // checked just above. It must be positive since the nearest points, at depth 1, lie beyond
        // the near plane at 0.3.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR(glm::distance(ray.point(along), world), 0.0f, 2e-3f * (1 + s.z));
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, so
// "runner chase cam" becomes "runner_chase_cam". Two poses must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Poses, CameraPose, ::testing::ValuesIn(kPoses), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

// The world's axes on the screen: +X right, +Y up (screen y grows downwards), +Z away.
TEST(CameraAxes, WorldAxesLandWhereThePlayerExpects) {
    Engine engine;
    engine.set_screen_size(540, 960);
    // Nothing is posed here, so the checks also pin the defaults: a new camera sits at the origin
    // and looks along +Z.
    Camera* cam = engine.create("cam")->add_component<Camera>();
    const Vec3 centre = cam->world_to_screen_point({0, 0, 10});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(cam->world_to_screen_point({1, 0, 10}).x, centre.x);
    EXPECT_LT(cam->world_to_screen_point({0, 1, 10}).y, centre.y);
    // A point behind the camera is told apart by its negative z, so callers can check that before
    // using x and y.
    EXPECT_LT(cam->world_to_screen_point({0, 0, -10}).z, 0.0f);

    // Turned a quarter right, it looks along +X, and world +Z is to its left.
    cam->transform().set_euler_angles({0, 90, 0});
    EXPECT_NEAR(cam->world_to_screen_point({10, 0, 0}).x, 270.0f, 1e-3f);
    EXPECT_LT(cam->world_to_screen_point({10, 0, 1}).x, 270.0f);
}

TEST(CameraAxes, VerticalFieldOfViewSpansTheScreenHeight) {
    Engine engine;
    engine.set_screen_size(540, 960);
    Camera* cam = engine.create("cam")->add_component<Camera>();
    cam->set_field_of_view(90);
    // At 90 degrees the top edge is as high as the point is far.
    EXPECT_NEAR(cam->world_to_screen_point({0, 5, 5}).y, 0.0f, 1e-3f);
    // The width follows from the aspect ratio: 540 / 960 = 0.5625, so at depth 5 the half width is
    // 5 x 0.5625 = 2.8125, and that point lands on the right edge.
    EXPECT_NEAR(cam->world_to_screen_point({5 * 540.0f / 960.0f, 0, 5}).x, 540.0f, 1e-2f);
}

// ---- Camera::main ----

struct MainCase {
    const char* what;
    // Builds the cameras and returns the name of the one expected as main ("" for none).
    const char* (*build)(Engine&);
};

Camera* add_camera(Engine& e, const char* name, bool tagged = false) {
    GameObject* o = e.create(name);
    // Tagged before the camera is added, so the tag is already in place when the component
    // arrives.
    if (tagged) o->set_tag(Camera::kMainTag);
    return o->add_component<Camera>();
}

const MainCase kMainCases[] = {
    {"no camera", [](Engine&) { return ""; }},
    {"first untagged when none is tagged",
     [](Engine& e) {
         add_camera(e, "a");
         add_camera(e, "b");
         return "a";
     }},
    {"tagged wins over an earlier untagged",
     [](Engine& e) {
         add_camera(e, "a");
         add_camera(e, "main", true);
         return "main";
     }},
    {"disabled tagged camera is passed over",
     [](Engine& e) {
         add_camera(e, "a");
         add_camera(e, "main", true)->set_enabled(false);
         return "a";
     }},
    {"tagged camera on a deactivated object is passed over",
     [](Engine& e) {
         add_camera(e, "a");
         add_camera(e, "main", true)->game_object().set_active(false);
         return "a";
     }},
    {"destroyed first camera leaves the next",
     [](Engine& e) {
         e.destroy(&add_camera(e, "a")->game_object());
         add_camera(e, "b");
         // Steps a frame so that the destroyed object is gone before the main camera is asked for.
         e.step(1.0 / 60);
         return "b";
     }},
    {"re-enabled camera goes to the back",
     [](Engine& e) {
         Camera* a = add_camera(e, "a");
         add_camera(e, "b");
         // The order follows enabling, not creation: a, b becomes b when a is disabled, then b, a
         // when it returns.
         a->set_enabled(false);
         a->set_enabled(true);
         return "b";
     }},
    {"camera under an inactive parent wakes with it",
     [](Engine& e) {
         GameObject* rig = e.create("rig");
         // The parent is switched off before the child exists, so the child's camera is added
         // while inactive and can only count once the rig wakes. Its tag then beats the untagged
         // camera added in between.
         rig->set_active(false);
         GameObject* o = e.create("child", rig);
         o->set_tag(Camera::kMainTag);
         o->add_component<Camera>();
         add_camera(e, "a");
         rig->set_active(true);
         return "child";
     }},
};

class CameraMain : public ::testing::TestWithParam<MainCase> {};

TEST_P(CameraMain, PicksTheExpectedCamera) {
    Engine engine;
    const std::string expected = GetParam().build(engine);
    Camera* main = Camera::main(engine);
    if (expected.empty()) {
        EXPECT_EQ(main, nullptr);
    } else {
        ASSERT_NE(main, nullptr) << "expected " << expected;
    }
    // Also reached when no camera was expected but one was found; the failure then names it.
    if (main) {
        EXPECT_EQ(main->game_object().name(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraMain, ::testing::ValuesIn(kMainCases), [](const auto& info) {
    std::string n = info.param.what;
    for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

TEST(CameraMainEngines, EachEngineHasItsOwnCameras) {
    Engine first, second;
    add_camera(first, "one");
    EXPECT_EQ(Camera::main(second), nullptr);
    // The tag counts only within its own engine: the untagged camera in the first stays main
    // there.
    add_camera(second, "two", true);
    EXPECT_EQ(Camera::main(first)->game_object().name(), "one");
    EXPECT_EQ(Camera::main(second)->game_object().name(), "two");
}

}  // namespace
