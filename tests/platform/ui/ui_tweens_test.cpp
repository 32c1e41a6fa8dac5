// UI tween shortcuts: what they drive, when they end, and what kill(target) reaches.
#include "platform/tween/tween_manager.h"
#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace zg;
using zg::testing::UiTest;

namespace {

TEST_F(UiTest, RectTweensDriveTheRectAndTargetItsObject) {
    RectTransform* banner = make_rect(root(), "Banner", {600, 100});
    banner->set_anchored_position({0, -200});
    tween_anchored_y(*banner, 100, 1.0f).set_ease(Ease::Linear);
    tween_size(*banner, {800, 200}, 0.5f).set_ease(Ease::Linear);
    frames(30);  // made between frames: first advanced in the next one
    EXPECT_NEAR(banner->anchored_position().y, -50.0f, 1e-3f);
    EXPECT_EQ(banner->anchored_position().x, 0.0f);
    EXPECT_EQ(banner->size_delta(), Vec2(800, 200));
    frames(30);
    EXPECT_EQ(banner->anchored_position().y, 100.0f);

    tween_anchored_position(*banner, {300, 300}, 1.0f);
    tween_anchored_x(*banner, 50, 1.0f);
    EXPECT_EQ(engine.tweens().kill(&banner->game_object()), 2);
}

TEST_F(UiTest, GraphicTweensDriveColourFadeAndFill) {
    Image* bar = make_image(root(), "HpFill", {400, 40}, {}, Color(1, 0, 0, 1));
    bar->set_type(ImageType::Filled);
    Text* label = make_text(root(), "Label", "3");
    tween_fill_amount(*bar, 0.25f, 0.5f);
    tween_fade(*label, 0.0f, 0.5f).set_ease(Ease::Linear);
    tween_color(*bar, Color(0, 0, 1, 0.5f), 0.5f).set_ease(Ease::Linear);
    frames(15);
    EXPECT_NEAR(label->alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(label->color().r, 1.0f);  // fading leaves the colour
    EXPECT_NEAR(bar->color().b, 0.5f, 1e-4f);
    frames(15);
    EXPECT_EQ(bar->fill_amount(), 0.25f);
    EXPECT_EQ(bar->color(), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(label->alpha(), 0.0f);

    // Property tweens target their component, not the object.
    tween_fill_amount(*bar, 1.0f, 1.0f);
    tween_color(*bar, Color::white(), 1.0f);
    EXPECT_EQ(engine.tweens().kill(&bar->game_object()), 0);
    EXPECT_EQ(engine.tweens().kill(bar), 2);
}

TEST_F(UiTest, ATweenOfADestroyedControlEndsQuietly) {
    Image* icon = make_image(root(), "Icon", {50, 50});
    const TweenHandle fade = tween_fade(*icon, 0.0f, 1.0f).handle();
    const TweenHandle move = tween_anchored_x(*icon->get_component<RectTransform>(), 300, 1.0f).handle();
    frames(10);
    engine.destroy(icon);  // the component goes, its object stays
    engine.destroy(icon->get_component<RectTransform>());
    frames(2);
    EXPECT_FALSE(engine.tweens().is_active(fade));
    frames(60);  // the rect tween's target (the object) lives on; it writes nothing
    EXPECT_FALSE(engine.tweens().is_active(move));
}

}  // namespace
