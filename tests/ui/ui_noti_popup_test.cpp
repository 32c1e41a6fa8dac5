/*
 * Follows the notice banner frame by frame, from its rise to its hiding, and checks what a second
 * notice or its destruction does to the hide still pending. Each test calls build() first, because
 * noti is null until then. At 60 frames a second the rise ends on frame 72 and the hide comes on
 * frame 90, counted from ShowNoti().
 */
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "ui_panel_fixture.h"

namespace {

using NotiTest = HomeSceneFixture;

float rise(const NotiPopup& n) { return n.main->anchored_position().y; }
bool shown(const NotiPopup& n) { return n.game_object().active_self(); }

TEST_F(NotiTest, RisesOverOnePointTwoSecondsAndHidesAfterOnePointFive) {
    build();
    EXPECT_FALSE(shown(*noti));
    noti->ShowNoti("Not enough gem", false);
    EXPECT_TRUE(shown(*noti));
    EXPECT_EQ(noti->txtNoti->text(), "Not enough gem");
    EXPECT_EQ(noti->txtNoti->color(), noti->failColor);
    EXPECT_EQ(rise(*noti), 0.0f);
    // 1.2 seconds are 72 frames, so 71 fall short and the next one arrives. Another 17 make 89,
    // and the 90th hides the banner.
    steps(71);
    EXPECT_LT(rise(*noti), NotiPopup::kRiseHeight);
    steps(1);
    EXPECT_EQ(rise(*noti), NotiPopup::kRiseHeight);
    steps(17);
    EXPECT_TRUE(shown(*noti));
    steps(1);
    EXPECT_FALSE(shown(*noti));
}

TEST_F(NotiTest, ASecondNoticeReplacesTheFirstAndGetsAFullOnePointFive) {
    build();
    noti->ShowNoti("Watch failed, try again!", false);
    steps(60);
    noti->ShowNoti("Thank you!", true);
    EXPECT_EQ(noti->txtNoti->text(), "Thank you!");
    EXPECT_EQ(noti->txtNoti->color(), noti->successColor);
    EXPECT_EQ(rise(*noti), 0.0f);  // the rise starts again from the bottom
    // This is frame 90 from the first notice, when its hide was due. The second started at frame
    // 60 and lasts until frame 150.
    steps(30);
    EXPECT_TRUE(shown(*noti));  // the first notice's hide was cancelled
    steps(59);
    EXPECT_TRUE(shown(*noti));
    steps(1);
    EXPECT_FALSE(shown(*noti));
    EXPECT_FALSE(engine.tweens().is_active(noti->tweenDelay));
}

TEST_F(NotiTest, AdsNotAvailableIsAFailureNotice) {
    build();
    noti->ShowAdsNotAvailable();
    EXPECT_EQ(noti->txtNoti->text(), "Load failed! Please try again");
    EXPECT_EQ(noti->txtNoti->color(), noti->failColor);
}

TEST_F(NotiTest, DestroyingTheBannerCancelsItsPendingHide) {
    build();
    noti->ShowNoti("Not enough gem", false);
    // The handle is copied because noti may not be read once the banner is destroyed.
    const zg::TweenHandle pending = noti->tweenDelay;
    ASSERT_TRUE(engine.tweens().is_active(pending));
    engine.destroy(&noti->game_object());
    steps(1);
    EXPECT_FALSE(engine.tweens().is_active(pending));
    steps(120);  // nothing left to call into the freed banner
}

}  // namespace
