// The popup base's timings, frame by frame, and the on-demand popup family.
#include <gtest/gtest.h>

#include "framework/BasePopup.h"
#include "framework/Popup.h"
#include "framework/PopupTemplates.h"
#include "framework/UIManager.h"
#include "platform/engine.h"
#include "platform/prefab.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// A full-size popup root with a smaller panel in its middle, left inactive so that each test
// decides when it is first shown.
struct PopupFixture : ::testing::Test {
    zg::Engine engine;
    Popup* popup = nullptr;
    zg::GameObject* panel = nullptr;

    void SetUp() override {
        zg::Canvas* canvas = zg::make_canvas(engine, "Canvas");
        zg::Image* root = zg::make_image(canvas->game_object(), "WinPopup", {1080, 1920});
        popup = root->game_object().add_component<Popup>();
        panel = &zg::make_image(root->game_object(), "main", {600, 600})->game_object();
        // The panel is what the popup scales, not the root, so scale() reads the panel.
        popup->main = panel;
        root->game_object().set_active(false);
        engine.step(kFrame);
    }
    float scale() const { return panel->transform().local_scale().x; }
    bool active() const { return popup->game_object().active_self(); }
    // Tells whether a touch in the middle of the 1080 by 1920 root reaches the panel. The whole
    // hit list is searched because the root image lies under the same point.
    bool touchable() {
        std::vector<zg::UiRaycastHit> hits;
        engine.ui().raycast_all({540, 960}, hits);
        for (auto& h : hits)
            if (h.object == panel) return true;
        return false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
};

TEST_F(PopupFixture, ShowStartsAtNinetyPercentAndReachesFullScaleAfterTwelveFrames) {
    popup->Show();
    EXPECT_TRUE(active());
    EXPECT_FLOAT_EQ(scale(), 0.9f);  // drawn small on its first frame
    // Twelve frames of 1/60 s make 0.2 s. Checking after eleven and again after twelve pins the
    // length from both sides.
    frames(11);
    EXPECT_LT(scale(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(PopupFixture, HideKeepsThePopupVisibleAndTouchableForSixFramesThenDeactivatesIt) {
    popup->Show();
    // The opening runs to its end first, so the hide starts from full scale.
    frames(12);
    popup->Hide();
    // The hide lasts six frames, or 0.1 s. Up to the fifth the popup must still be active and take
    // touches.
    for (int f = 1; f <= 5; ++f) {
        frames(1);
        EXPECT_TRUE(active()) << "frame " << f;
        EXPECT_TRUE(touchable()) << "frame " << f;
    }
    frames(1);
    EXPECT_FALSE(active());
    EXPECT_FALSE(touchable());
    // The hide ends at the scale from which a show begins.
    EXPECT_FLOAT_EQ(scale(), 0.9f);

    popup->Show();  // a later show starts again from 0.9
    EXPECT_FLOAT_EQ(scale(), 0.9f);
    frames(12);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(PopupFixture, AHideFollowedSoonByAShowStillDeactivatesWhenTheHideEnds) {
    popup->Show();
    frames(12);
    popup->Hide();
    frames(2);
    // This show does not cancel the hide under way: 2 frames before it and 4 after it make the
    // hide's six, and the popup goes inactive although Show was called last.
    popup->Show(std::any(int64_t{5}));  // the base ignores the data
    frames(4);
    EXPECT_FALSE(active());
}

// An on-demand popup made from its template under the popup canvas.
class HelpPopup : public BasePopup<HelpPopup> {
public:
    // Matches the part after the slash in the key under which the template is registered below.
    static constexpr std::string_view kPopupName = "HelpPopup";
};

TEST(OnDemandPopup, IsMadeOnceFromItsTemplateUnderTheCanvasOpensFromTwoThirdsAndClosesOnPress) {
    zg::Engine engine;
    zg::Canvas* canvas = zg::make_canvas(engine, "UIManager");
    canvas->game_object().add_component<UIManager>();
    zg::Prefab prefab("HelpPopup", [](zg::GameObject& root) {
        auto* rect = root.add_component<zg::RectTransform>();
        rect->set_anchors({0, 0}, {1, 1});
        // A non-zero inset, so that the zero offsets checked after Show cannot simply be the
        // starting values.
        rect->set_offset_min({40, 40});  // Show makes it fill its anchors again
        auto* popup = root.add_component<HelpPopup>();
        popup->main = &zg::make_image(root, "main", {800, 800})->game_object();
        zg::Image* close = zg::make_image(root, "btnClose", {300, 120});
        popup->btnClose = close->game_object().add_component<ButtonEffectLogic>();
    });
    // The failed lookup must not be remembered, since the same call has to succeed once the
    // template is there.
    EXPECT_EQ(HelpPopup::Instance(), nullptr);  // no template registered yet
    PopupTemplates::Register("Popup/HelpPopup", prefab);

    HelpPopup* popup = HelpPopup::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(HelpPopup::Instance(), popup);
    EXPECT_EQ(popup->game_object().parent(), &canvas->game_object());

    EXPECT_EQ(popup->Show(), popup);
    auto* rect = popup->get_component<zg::RectTransform>();
    EXPECT_EQ(rect->offset_min(), zg::Vec2(0, 0));
    EXPECT_EQ(rect->offset_max(), zg::Vec2(0, 0));
    EXPECT_FLOAT_EQ(popup->main->transform().local_scale().x, 0.67f);
    for (int i = 0; i < 20; ++i) engine.step(kFrame);  // 0.33 s ends in the 20th frame
    EXPECT_FLOAT_EQ(popup->main->transform().local_scale().x, 1.0f);

    // Both images are centred here, and btnClose was made after main, so the button lies on top
    // and takes the press. No release is needed.
    engine.input().queue_press({540, 960});
    engine.step(kFrame);
    EXPECT_FALSE(popup->game_object().active_self());  // closed at once on the press

    // A Ref can tell that its target is gone. Comparing raw pointers would not do, as the new
    // popup might be given the old address.
    zg::Ref<HelpPopup> old(popup);
    engine.destroy(&popup->game_object());
    engine.step(kFrame);
    HelpPopup* again = HelpPopup::Instance();  // made afresh once the old one is gone
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(old);
    EXPECT_EQ(zg::Ref<HelpPopup>(again), HelpPopup::Instance());
    // The registry is reached through static calls, not through this engine, so the entry would
    // otherwise stay for tests that run later in the same process.
    PopupTemplates::Unregister("Popup/HelpPopup");
}

}  // namespace
