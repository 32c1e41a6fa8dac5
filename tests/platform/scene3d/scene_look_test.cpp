// Render settings, lights and outlines as game code sees them, with no renderer.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene3d/light.h"
#include "platform/scene3d/mesh_renderer.h"
#include "platform/scene3d/outline.h"
#include "platform/scene3d/render_settings.h"
#include "platform/scene_manager.h"

using namespace zg;

namespace {

// Each test builds its own Engine, changes scene state through the public calls and reads it back,
// with nothing drawn. The settings tests follow one RenderSettings object from its first request,
// through a scene change, to a fresh replacement. The list tests add, disable and destroy objects,
// then ask the per-engine lookups what is left. Destruction and scene loads are followed by a step
// before the result is checked.
TEST(RenderSettings, MadeOnceOnDemandAndGoneWithTheScene) {
    Engine engine;
    engine.scenes().register_scene(1, "empty", [](Engine&) {});
    EXPECT_EQ(RenderSettings::find(engine), nullptr);
    RenderSettings& s = RenderSettings::of(engine);
    s.set_fog_enabled(true);
    EXPECT_EQ(&RenderSettings::of(engine), &s);
    EXPECT_EQ(RenderSettings::find(engine), &s);

    // From here on s refers to settings of the scene being replaced, so the test does not touch it
    // again. The lookup waits until a whole step has run.
    engine.scenes().load(1);
    engine.step(1.0 / 60);
    EXPECT_EQ(RenderSettings::find(engine), nullptr);
    // Fog was switched on in the old settings, so reading it as off shows that this call made a
    // new object with default values.
    EXPECT_FALSE(RenderSettings::of(engine).fog().enabled);
}

TEST(RenderSettings, OfInsideABuildScopeFindsTheOneBeingBuilt) {
    Engine engine;
    Engine::BuildScope scope(engine);
    RenderSettings& a = RenderSettings::of(engine);
    EXPECT_EQ(&RenderSettings::of(engine), &a);
}

// An end nearer than the start is raised to the start: distances of 40 and 10 are kept as 40 and
// 40.
TEST(RenderSettings, FogEndNeverBeforeStart) {
    Engine engine;
    RenderSettings& s = RenderSettings::of(engine);
    s.set_fog_distances(40, 10);
    EXPECT_EQ(s.fog().start, 40);
    EXPECT_EQ(s.fog().end, 40);
}

TEST(SceneLists, FollowEnableDisableAndDestroy) {
    Engine engine;
    GameObject* sun = engine.create("sun");
    // A quarter turn about x carries +z onto -y, which is why the light is expected to point
    // straight down.
    sun->transform().set_euler_angles({90, 0, 0});
    Light* light = sun->add_component<Light>();
    EXPECT_EQ(Light::main(engine), light);
    EXPECT_NEAR(glm::distance(light->direction(), Vec3(0, -1, 0)), 0.0f, 1e-5f);

    GameObject* unit = engine.create("unit");
    auto* body = engine.create("body", unit)->add_component<MeshRenderer>(PrimitiveShape::Capsule);
    auto* outline = unit->add_component<Outline>();
    EXPECT_EQ(MeshRenderer::all(engine).size(), 1u);
    EXPECT_EQ(Outline::all(engine).size(), 1u);

    // The renderer sits on a child of unit and the outline on unit itself, so this one call has to
    // take both out of their lists.
    unit->set_active(false);
    EXPECT_TRUE(MeshRenderer::all(engine).empty());
    EXPECT_TRUE(Outline::all(engine).empty());
    unit->set_active(true);
    // Only the component is disabled here, so the outline stays out of its list while the child's
    // renderer is back.
    outline->set_enabled(false);
    EXPECT_EQ(MeshRenderer::all(engine).front(), body);
    EXPECT_TRUE(Outline::all(engine).empty());

    engine.destroy(unit);
    engine.destroy(sun);
    engine.step(1.0 / 60);
    EXPECT_TRUE(MeshRenderer::all(engine).empty());
    EXPECT_EQ(Light::main(engine), nullptr);
}

TEST(MeshRendererShape, CustomMeshAndBackToThePrimitive) {
    Engine engine;
    auto* r = engine.create("r")->add_component<MeshRenderer>(PrimitiveShape::Cone);
    EXPECT_EQ(r->mesh(), primitive_mesh(PrimitiveShape::Cone));
    auto custom = std::make_shared<const Mesh>(
        std::vector<MeshVertex>{{{0, 0, 0}, {0, 0, -1}, {}}, {{1, 0, 0}, {0, 0, -1}, {}}, {{0, 1, 0}, {0, 0, -1}, {}}},
        std::vector<uint16_t>{0, 1, 2});
    r->set_mesh(custom);
    EXPECT_EQ(r->mesh(), custom);
    // Null clears the custom mesh and the shape given at creation shows again, so the renderer
    // must remember Cone while the custom mesh is in use.
    r->set_mesh(nullptr);
    EXPECT_EQ(r->mesh(), primitive_mesh(PrimitiveShape::Cone));
}

}  // namespace
