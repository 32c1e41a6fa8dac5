// The UI feature as a whole: a missing font is an error from init, steady frames bake, lay out
// and allocate nothing, a full atlas clears and bakes again, and a target of another size than
// the engine's screen shows the same picture.
#include <string>

#include "platform/input.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "render/ui/ui_feature.h"
#include "support/allocation_counter.h"
#include "ui_render_fixture.h"

namespace zg::ui_test {
namespace {

TEST(UiFeatureInit, AMissingFontIsAnErrorNamingTheFile) {
    GlFunctions no_gl;  // nothing is called before the fonts are read
    RenderStats stats;
    UiFeature::Options options;
    options.bold_font = "/nonexistent/fonts/Missing-Bold.ttf";
    UiFeature feature(no_gl, stats, options);
    std::string error;
    EXPECT_FALSE(feature.init(error));
    EXPECT_NE(error.find("/nonexistent/fonts/Missing-Bold.ttf"), std::string::npos) << error;
}

TEST(UiFeatureInit, AFileThatIsNotAFontIsAnError) {
    GlFunctions no_gl;
    RenderStats stats;
    UiFeature::Options options;
    options.regular_font = ZG_SOURCE_DIR "/CMakeLists.txt";
    UiFeature feature(no_gl, stats, options);
    std::string error;
    EXPECT_FALSE(feature.init(error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

// A screen like the game's: panels, labels, icons, a button, a focused field, a held joystick, and
// a counter that changes every frame.
class UiFeatureFrames : public UiRender {
protected:
    void SetUp() override {
        UiRender::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        feature_ = std::make_unique<UiFeature>(gl(), stats_);
        std::string error;
        ASSERT_TRUE(feature_->init(error)) << error;

        GameObject& canvas = add_canvas()->game_object();
        for (int i = 0; i < 8; ++i) {
            const Vec2 at{540, 200 + 200.0f * float(i)};
            add_image(canvas, at, {900, 160}, {0.2f, 0.3f, 0.5f, 0.9f}, "panel");
            add_image(canvas, at - Vec2(350, 0), {100, 100}, Color::white(), i % 2 ? "coin" : "gem");
            add_text(canvas, at, {500, 100}, "Reward " + std::to_string(i), 48, Color::white())->set_bold(i % 2);
        }
        counter_ = add_text(canvas, {540, 100}, {400, 80}, "0", 60, Color::white());
        place(*make_button(canvas, "ok", "OK"), {540, 1700});
        InputField* field = make_input_field(canvas, "name", "Your name");
        place(*field, {540, 1850});
        field->focus();
        make_joystick(canvas, "stick");
        engine.input().queue_press({20, 20});  // over the joystick area only
        engine.step(1.0 / 60);
    }

    void frame() {
        FrameContext f;
        f.engine = &engine;
        f.width = kWidth;
        f.height = kHeight;
        list_.clear();
        feature_->collect(f, 0, list_);
        list_.sort();
        feature_->draw(f, RenderPass::Overlay, list_.items());
    }

    std::unique_ptr<UiFeature> feature_;
    RenderStats stats_;
    DrawList list_;
    Text* counter_ = nullptr;
};

TEST_F(UiFeatureFrames, SteadyFramesBakeLayOutAndAllocateNothing) {
    static const char* const kCounts[] = {"0", "1", "25", "102", "99"};
    for (const char* c : kCounts) {
        counter_->set_text(c);
        frame();
    }
    const size_t glyphs = feature_->glyphs_baked(), icons = feature_->icons_baked();
    const uint64_t layouts = feature_->layouts().layouts_done();
    ASSERT_GT(feature_->vertex_count(), 0u);
    {
        testing::AllocationCounter counter;
        for (int i = 0; i < 20; ++i) {
            counter_->set_text(kCounts[i % 5]);  // short strings: the test itself allocates nothing
            frame();
        }
        counter.stop();
        EXPECT_EQ(counter.count(), 0);
    }
    EXPECT_EQ(feature_->glyphs_baked(), glyphs);
    EXPECT_EQ(feature_->icons_baked(), icons);
    EXPECT_EQ(feature_->layouts().layouts_done(), layouts + 20) << "only the counter is laid out again";
}

TEST_F(UiFeatureFrames, UnchangedTextsAreNotLaidOutAgain) {
    frame();
    const uint64_t layouts = feature_->layouts().layouts_done();
    frame();
    frame();
    EXPECT_EQ(feature_->layouts().layouts_done(), layouts);
    counter_->get_component<RectTransform>()->set_size_delta({420, 80});
    frame();
    EXPECT_EQ(feature_->layouts().layouts_done(), layouts + 1) << "a new rectangle size lays it out again";
}

TEST_F(UiRender, AFullAtlasClearsBeforeTheNextFrame) {
    UiAtlas atlas(gl());
    atlas.init();
    std::vector<uint8_t> texels(300 * 300 * 4, 255);
    AtlasRegion region;
    int placed = 0;
    while (atlas.add(300, 300, texels.data(), region)) ++placed;
    EXPECT_EQ(placed, UiAtlas::kMaxPages * 9) << "three rows of three a page";
    EXPECT_FALSE(atlas.add(4, 4, texels.data(), region)) << "nothing more this frame";
    const uint32_t generation = atlas.generation();
    atlas.begin_frame();
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_TRUE(atlas.add(300, 300, texels.data(), region));
    EXPECT_EQ(region.page, 0);
}

TEST_F(UiRender, ATargetOfAnotherSizeThanTheScreenShowsTheSamePicture) {
    GameObject& canvas = add_canvas()->game_object();
    add_image(canvas, {300, 400}, {400, 300}, {0.9f, 0.4f, 0.1f, 1}, "panel");
    add_text(canvas, {540, 1200}, {800, 200}, "Same picture", 80, Color::white());
    const FrameImage at_screen_size = render();
    engine.set_screen_size(1080, 1920);  // the canvas is now laid out for twice the target
    EXPECT_EQ(render().rgba, at_screen_size.rgba);
}

}  // namespace
}  // namespace zg::ui_test
