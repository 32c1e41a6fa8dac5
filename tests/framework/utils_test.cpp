// The interface helpers: the press-effect button, touches over controls versus the board, the
// canvas fit rule, the scrolling beam texture and vibration (under its switch).
#include <gtest/gtest.h>

#include "core/pref_data.h"
#include "framework/ButtonCollider.h"
#include "framework/ButtonEffectLogic.h"
#include "framework/CanvasScalerFitter.h"
#include "framework/GameSounds.h"
#include "framework/ScrollTexture.h"
#include "framework/SoundControl.h"
#include "framework/Utils.h"
#include "framework/Vibration.h"
#include "platform/anim/line_renderer.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_audio_backend.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/scene3d/camera.h"
#include "platform/services/headless_device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"

namespace {

constexpr double kFrame = 1.0 / 60;

TEST(CanvasScalerFitter, TallScreensMatchTheWidthAndOthersTheHeight) {
    // Height divided by width decides. 1779 / 1000 = 1.779 still gives 1 while 1780 / 1000 = 1.78
    // gives 0, so the limit lies between them, with 1.78 on the tall side. 1920 / 1080 is about
    // 1.778 and stays below it.
    const struct {
        int w, h;
        float match;
    } cases[] = {{1080, 1920, 1.0f}, {1080, 2340, 0.0f}, {1000, 1780, 0.0f}, {1000, 1779, 1.0f}, {1920, 1080, 1.0f}};
    for (const auto& c : cases) EXPECT_EQ(CanvasScalerFitter::MatchFor(c.w, c.h), c.match) << c.w << "x" << c.h;

    zg::Engine engine;
    engine.set_screen_size(1080, 2340);
    zg::Canvas* canvas = zg::make_canvas(engine, "Canvas");
    // Starts from the opposite value, so the 0 seen after the step must come from the fitter.
    canvas->set_match_width_or_height(1.0f);
    canvas->game_object().add_component<CanvasScalerFitter>();
    engine.step(kFrame);
    EXPECT_EQ(canvas->match_width_or_height(), 0.0f);
}

// A button in the middle of the canvas together with a working SoundControl. The three counters
// keep press, release and click apart.
struct ButtonTest : ::testing::Test {
    zg::Engine engine;
    ButtonEffectLogic* button = nullptr;
    SoundControl* sound = nullptr;
    int downs = 0, ups = 0, clicks = 0;

    void SetUp() override {
        RegisterGameSounds(engine.audio());
        zg::GameObject* s = engine.create("SoundControl");
        zg::AudioPlayer* player = s->add_component<zg::AudioPlayer>();
        {
            zg::Engine::BuildScope scope(engine);
            sound = s->add_component<SoundControl>();
            sound->sound_sources.push_back(player);
            sound->AssignClips(engine.audio());
        }
        zg::Canvas* canvas = zg::make_canvas(engine, "Canvas");
        zg::Image* image = zg::make_image(canvas->game_object(), "btn_start", {300, 120});
        // Scale 2 instead of 1 lets the tests tell a return to the button's own scale from a
        // return to 1. It is set before the effect component is added, because initScale has to
        // record it.
        image->game_object().transform().set_local_scale(zg::Vec3(2.0f));
        button = image->game_object().add_component<ButtonEffectLogic>();
        button->onDown.add([this] { ++downs; });
        button->onUp.add([this] { ++ups; });
        button->on_click.add([this] { ++clicks; });
        engine.step(kFrame);
    }
    float scale() const { return button->transform().local_scale().x; }
    // Counts how often the click clip was played since the engine started. The comparison adds 1
    // for a match and 0 otherwise.
    size_t clicks_heard() {
        auto& b = dynamic_cast<zg::HeadlessAudioBackend&>(engine.audio().backend());
        size_t n = 0;
        for (const auto& p : b.history()) n += p.clip == "click";
        return n;
    }
};

TEST_F(ButtonTest, APressSqueezesTheButtonAndAShortTapEndsBackAtItsOwnScale) {
    EXPECT_FLOAT_EQ(button->initScale.x, 2.0f);
    engine.input().queue_press({540, 960});
    engine.step(kFrame);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks_heard(), 1u);
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_LT(scale(), 2.0f);  // squeezing towards 1.8
    // The release comes soon after the press. The button must go back to initScale, not to the
    // squeezed scale it has at this moment, or repeated taps would shrink it.
    engine.input().queue_release();
    engine.step(kFrame);
    EXPECT_EQ(ups, 1);
    // The click is counted with the release, whereas onDown and the sound came with the press.
    EXPECT_EQ(clicks, 1);
    for (int i = 0; i < 10; ++i) engine.step(kFrame);  // both tweens have ended
    EXPECT_FLOAT_EQ(scale(), 2.0f);
}

TEST_F(ButtonTest, WithoutTheEffectAPressStillRaisesOnDownAndClicksButNeverScales) {
    button->hasEffect = false;
    engine.input().queue_press({540, 960});
    for (int i = 0; i < 3; ++i) {
        engine.step(kFrame);
        // Checked after each frame, so that even a brief squeeze would be noticed.
        EXPECT_FLOAT_EQ(scale(), 2.0f);
    }
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks_heard(), 1u);

    // The press below must cope with there being no SoundControl: downs rises to 2 while the sound
    // count stays at 1. The fixture's sound pointer must not be used from here on.
    engine.destroy(&sound->game_object());  // no sound control: the press is silent
    engine.input().queue_release();
    engine.step(kFrame);
    engine.input().queue_press({540, 960});
    engine.step(kFrame);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(clicks_heard(), 1u);
}

TEST(PointerOverUi, TellsTouchesOnControlsFromTouchesOnTheBoardAndButtonCollidersIgnoreThem) {
    zg::Engine engine;
    zg::GameObject* cam = engine.create("Main Camera");
    cam->set_tag(zg::Camera::kMainTag);
    cam->add_component<zg::Camera>();
    // Ten units back from the cube at the origin, so a press at the centre of the screen falls on
    // the cube as well as on the panel.
    cam->transform().set_position({0, 0, -10});
    zg::GameObject* cube = engine.create("cube");
    cube->add_component<zg::BoxCollider>()->set_size({4, 4, 4});
    auto* target = cube->add_component<ButtonCollider>();
    int clicked = 0;
    target->onClick.add([&] { ++clicked; });
    zg::Canvas* canvas = zg::make_canvas(engine, "Canvas");
    zg::make_image(canvas->game_object(), "panel", {200, 200});  // over the screen's centre
    engine.step(kFrame);

    engine.input().queue_press({540, 960});
    engine.step(kFrame);
    EXPECT_TRUE(Utils::IsPointerOverUIElement(engine));
    EXPECT_EQ(Utils::UILayer, zg::layers::UI);
    EXPECT_EQ(clicked, 0);  // the press landed on the panel
    // The first touch is ended and stepped through, so the next press counts as a new one.
    engine.input().queue_release();
    engine.step(kFrame);

    // The panel is 200 high and reaches 100 to either side of 960, so 1100 misses it.
    engine.input().queue_press({540, 1100});  // below the panel, still on the cube
    engine.step(kFrame);
    EXPECT_FALSE(Utils::IsPointerOverUIElement(engine));
    // One click in all: the press on the panel added none, and this one counted without waiting
    // for a release.
    EXPECT_EQ(clicked, 1);
}

TEST(ScrollTexture, HalfAWidthPerSecondMovesOneWholeWidthEveryTwoSeconds) {
    zg::Engine engine;
    zg::GameObject* beam = engine.create("laser");
    auto* line = beam->add_component<zg::LineRenderer>();
    auto* scroll = beam->add_component<ScrollTexture>();
    EXPECT_FLOAT_EQ(scroll->ScrollSpeedX(), 0.5f);
    for (int i = 0; i < 120; ++i) engine.step(kFrame);
    // 120 frames of 1/60 s are 2 s, and 2 times 0.5 is 1.0. The offset has to reach 1 without
    // being wrapped back to 0. The tolerance takes up the rounding of 120 small steps.
    EXPECT_NEAR(line->texture_offset().x, 1.0f, 1e-5f);
    EXPECT_EQ(line->texture_offset().y, 0.0f);
}

TEST(Vibration, TheHitBuzzesOnlyWhileTheSwitchIsOn) {
    zg::Engine engine;
    auto& device = dynamic_cast<zg::HeadlessDevice&>(engine.device());
    // The switch has not been set in this fresh store, so this also shows that vibration starts
    // out on.
    Vibration::Vibrate(engine, Vibration::kHitMilliseconds);
    ASSERT_EQ(device.vibrations().size(), 1u);
    EXPECT_EQ(device.vibrations()[0].milliseconds, Vibration::kHitMilliseconds);
    PrefData(engine).set_vibrate(false);
    Vibration::Vibrate(engine, Vibration::kHitMilliseconds);
    // Still the one from before: Vibrate checks the switch itself, so the caller need not.
    EXPECT_EQ(device.vibrations().size(), 1u);
}

}  // namespace
