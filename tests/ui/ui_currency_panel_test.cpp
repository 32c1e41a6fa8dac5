#include <cstdint>
#include <limits>
#include <vector>

#include "core/pref_data.h"
#include "platform/random.h"
#include "platform/scene3d/camera.h"
#include "platform/ui/rect_transform.h"
#include "ui_panel_fixture.h"

namespace {

using PanelTest = HomeSceneFixture;

TEST_F(PanelTest, CountLandsOnItsTotalInTheSixtiethFrame) {
    build();
    money->CountCoin(10'000);
    steps(30);
    // Halfway through the default out-quad curve three quarters of the way are done.
    EXPECT_EQ(money->pre_coin, 7'500);
    EXPECT_EQ(label(*money), "7K");
    steps(29);
    EXPECT_LT(money->pre_coin, 10'000);
    steps(1);
    EXPECT_EQ(money->pre_coin, 10'000);
    EXPECT_EQ(label(*money), "10K");
}

TEST_F(PanelTest, OverlappingCountsBothWriteAndTheLastStartedSettles) {
    build();
    money->CountCoin(10'000);
    steps(30);
    money->CountCoin(20'000);  // starts from the 7,500 shown
    steps(30);
    // The first count ends this frame; the second, made later, writes after it.
    EXPECT_EQ(money->pre_coin, 7'500 + 12'500 * 3 / 4);
    EXPECT_EQ(label(*money), "16K");
    steps(29);
    EXPECT_LT(money->pre_coin, 20'000);
    steps(1);
    EXPECT_EQ(label(*money), "20K");
}

TEST_F(PanelTest, LaterCountToALowerTotalWinsOverAnEarlierHigherOne) {
    build();
    money->CountCoin(1'000'000);
    steps(30);
    money->CountCoin(100);
    steps(30);  // the first count writes 1M here, then the second overwrites it
    EXPECT_NE(label(*money), "1M");
    steps(30);
    EXPECT_EQ(money->pre_coin, 100);
    EXPECT_EQ(label(*money), "100");
}

TEST_F(PanelTest, CountsSpanTheWhole64BitRangeWithoutWrapping) {
    build();
    const int64_t top = std::numeric_limits<int64_t>::max();
    money->CountCoin(top);
    std::vector<int64_t> seen;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        seen.push_back(money->pre_coin);
    }
    for (size_t i = 1; i < seen.size(); ++i) ASSERT_GE(seen[i], seen[i - 1]) << "frame " << i;
    EXPECT_EQ(label(*money), "9223372036854775807");
    money->CountCoin(0);
    steps(60);
    EXPECT_EQ(label(*money), "0");
}

TEST_F(PanelTest, CountToTheShownValueChangesNothing) {
    PrefData(engine).set_long_coin(4'321);
    build();
    money->CountCoin(4'321);
    for (int i = 0; i < 61; ++i) {
        steps(1);
        ASSERT_EQ(label(*money), "4321");
    }
}

// Icons of the panel's bursts, live or hidden.
int icon_count(const CurrencyPanel& panel, bool active_only) {
    int n = 0;
    const zg::GameObject& root = panel.game_object();
    for (size_t i = 0; i < root.child_count(); ++i) {
        const zg::GameObject* c = root.child(i);
        if (c->name() == "Coin(Clone)" && !c->destroy_pending() && (!active_only || c->active_self())) ++n;
    }
    return n;
}

zg::Vec2 canvas_point(const zg::GameObject& o) { return o.get_component<zg::RectTransform>()->canvas_pivot_position(); }

TEST_F(PanelTest, BurstScattersThenFliesEachIconIntoTheCounterIcon) {
    build();
    money->maxClone = 3;
    money->distance = 50.0f;
    money->minDuration = money->maxDuration = 0.5f;
    money->easeType = zg::Ease::Linear;
    const zg::Vec3 source{540.0f, 1200.0f, 0.0f};
    money->Animated(source);
    ASSERT_EQ(icon_count(*money, false), 3);
    EXPECT_EQ(icon_count(*money, true), 0);
    steps(11);
    EXPECT_EQ(icon_count(*money, true), 0);
    steps(1);  // 0.2 s: every icon is shown at the source
    ASSERT_EQ(icon_count(*money, true), 3);
    zg::GameObject* first = money->game_object().child(money->game_object().child_count() - 3);
    EXPECT_EQ(canvas_point(*first), zg::Vec2(source));
    // 0.3 s to the scatter point, within `distance` of the source.
    steps(18);
    const zg::Vec2 scatter = canvas_point(*first);
    EXPECT_LE(std::abs(scatter.x - source.x), 50.0f);
    EXPECT_LE(std::abs(scatter.y - source.y), 50.0f);
    // 0.2 s pause, then 0.5 s to the counter icon; linear, so one frame short it is 1/30 away.
    steps(12 + 29);
    const zg::Vec2 coin = canvas_point(*money->Coin);
    const zg::Vec2 near = canvas_point(*first);
    EXPECT_NEAR(glm::length(near - coin), glm::length(scatter - coin) / 30.0f, 0.5f);
    steps(1);
    EXPECT_EQ(icon_count(*money, false), 2);  // landed, hidden and gone
    steps(6);                                 // the others started 0.05 s apart
    EXPECT_EQ(icon_count(*money, false), 0);
    EXPECT_EQ(label(*money), "0");  // icons never touch the label
}

TEST_F(PanelTest, ANewBurstReplacesTheQueueOfOneNotYetLaunched) {
    build();
    money->maxClone = 4;
    money->Animated(zg::Vec3(300, 1000, 0));
    steps(5);
    money->Animated(zg::Vec3(700, 1000, 0));
    steps(1);  // the old queue's icons go at the end of the frame
    EXPECT_EQ(icon_count(*money, false), 4);
    steps(6);  // the first burst's step reaches the current queue and shows its icons
    EXPECT_EQ(icon_count(*money, true), 4);
    EXPECT_TRUE(money->effectQueueCoin.empty());
    steps(5);  // the second burst finds the queue empty and shows nothing more
    EXPECT_EQ(icon_count(*money, true), 4);
    EXPECT_EQ(icon_count(*money, false), 4);
}

TEST_F(PanelTest, NoClonesMeansAGrantOnlyCounts) {
    build();
    gem->maxClone = 0;
    gem->Animated(zg::Vec3(540, 960, 0));
    gem->CountCoin(25);
    steps(60);
    EXPECT_EQ(icon_count(*gem, false), 0);
    EXPECT_EQ(label(*gem), "25");
}

TEST_F(PanelTest, BurstFromAControlStartsAtItsCentre) {
    build();
    money->maxClone = 1;
    money->Animated(gem->game_object());
    steps(12);
    zg::GameObject* icon = money->game_object().child(money->game_object().child_count() - 1);
    EXPECT_EQ(canvas_point(*icon), canvas_point(gem->game_object()));
}

TEST_F(PanelTest, BurstFromASceneObjectStartsWhereTheCameraSeesIt) {
    build();
    zg::GameObject* eye = engine.create("Main Camera");
    eye->set_tag(zg::Camera::kMainTag);
    eye->add_component<zg::Camera>();
    zg::GameObject* chest = engine.create("chest");
    chest->transform().set_position({0, 0, 10});  // straight ahead: the middle of the screen
    steps(1);
    money->maxClone = 1;
    money->Animated(*chest);
    steps(12);
    zg::GameObject* icon = money->game_object().child(money->game_object().child_count() - 1);
    const zg::Vec2 p = canvas_point(*icon);
    EXPECT_NEAR(p.x, 540.0f, 0.5f);
    EXPECT_NEAR(p.y, 960.0f, 0.5f);
}

}  // namespace
