// What a player sees of the home screen and its popups: the controls of one screen stay clear of
// each other (a label under an icon, a button over a caption) and inside their panel.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/Enemy.h"
#include "battle/LevelControl.h"
#include "content/game_data.h"
#include "content/game_scenes.h"
#include "core/pref_data.h"
#include "home_controller_fixture.h"
#include "platform/scene3d/camera.h"
#include "platform/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "ui/BonusRW.h"
#include "ui/LuckyBoxPopup.h"
#include "ui/RatingPopup.h"

namespace {

// A missing RectTransform is recorded as a failure under the object's name, but the test goes on.
// The zero rect returned then lets the comparisons finish, so that recorded failure, and not a
// later overlap, is what tells of the missing component.
zg::UiRect rect_of(const zg::GameObject& o) {
    const auto* rect = o.get_component<zg::RectTransform>();
    EXPECT_NE(rect, nullptr) << o.name();
    return rect ? rect->canvas_rect() : zg::UiRect{};
}

// Rectangles that share more than a hair of area (boxes laid edge to edge do not overlap).
bool overlap(const zg::UiRect& a, const zg::UiRect& b) {
    // The boxes must share more than half a unit on both axes. With one box spanning 0 to 100 on
    // x, a neighbour starting at 100 is apart (100.5 < 100 fails), one starting at 99.5 still is,
    // and one starting at 99 overlaps if the y ranges do too.
    constexpr float kHair = 0.5f;
    return a.x + kHair < b.x + b.w && b.x + kHair < a.x + a.w && a.y + kHair < b.y + b.h && b.y + kHair < a.y + a.h;
}

// Touching edges count as inside, but unlike overlap() there is no tolerance: a box flush with the
// border passes and one a fraction beyond it fails.
bool inside(const zg::UiRect& inner, const zg::UiRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

using Named = std::pair<std::string, const zg::GameObject*>;

// The inner index starts at i + 1, so a pair is compared once and a part is not compared with
// itself, which would count as an overlap. Eight parts make 28 comparisons. The pointers are
// dereferenced here, so a null part has to be ruled out before the call.
void expect_apart(const std::vector<Named>& parts) {
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(rect_of(*parts[i].second), rect_of(*parts[j].second)))
                << parts[i].first << " overlaps " << parts[j].first;
}

// The parts need not be direct children of the container: both sides are canvas rects, so a part
// nested deeper or held by a field is measured in the same space.
void expect_inside(const std::vector<Named>& parts, const zg::GameObject& container) {
    const zg::UiRect outer = rect_of(container);
    for (const auto& [name, o] : parts) EXPECT_TRUE(inside(rect_of(*o), outer)) << name << " leaves its panel";
}

// The game scene over the shipped content: the home screen with the battle's level bar and buy panel.
TEST(HomeLayout, HomeControlsKeepClearOfTheBattlePanelsAndTheCounters) {
    zg::Engine engine;
    auto content = std::make_shared<GameData>();
    ASSERT_EQ(load_game_data(std::filesystem::path(ZG_SOURCE_DIR) / "data", *content), "");
    // The content is moved into the registration, so it cannot be read after this line, and the
    // scenes must be registered before load(1) can find one.
    register_game_scenes(engine, std::move(content));
    engine.scenes().load(1);
    // Three frames run before the two singletons and any rect are read.
    for (int i = 0; i < 3; ++i) engine.step(1.0 / 60.0);
    UIController* ui = UIController::instace;
    LevelControl* battle = LevelControl::instance;
    ASSERT_TRUE(ui && battle);
    zg::GameObject* canvas = engine.find("Canvas");
    ASSERT_NE(canvas, nullptr);

    // This list is used four times: against itself, the battle panels, the gift's points and the
    // screen edges. The two counters are looked up by name under the canvas, so renaming them
    // yields null here.
    std::vector<Named> home = {{"btn_add_coin", ui->btn_add_coin.get()}, {"btn_lucky_wheel", ui->btn_lucky_wheel.get()},
                               {"btn_card", ui->btn_card.get()},         {"btn_summon", ui->btn_summon.get()},
                               {"btn_delete", ui->btn_delete.get()},     {"PanelMoney", canvas->find("PanelMoney")},
                               {"PanelGem", canvas->find("PanelGem")}};
    for (size_t i = 0; i < ui->keys.size(); ++i) home.push_back({"keys_" + std::to_string(i), ui->keys[i].get()});
    // The loop above takes whatever number of keys there is. Fixing it at three keeps an empty
    // list from passing the overlap checks with no key measured.
    ASSERT_EQ(ui->keys.size(), 3u);
    // The check comes before expect_apart(), which dereferences the pointers, and it stops the
    // test at the first missing control.
    for (const auto& [name, o] : home) ASSERT_NE(o, nullptr) << name;
    expect_apart(home);

    // These panels are tested against the home controls and not as a list among themselves, so
    // adding one here says nothing about its distance from the other panels.
    std::vector<Named> battle_panels = {{"new_map_progress", battle->new_map_progress.get()},
                                        {"buy_animal", battle->buy_animal.get()},
                                        {"buy_human", battle->buy_human.get()},
                                        {"buy_animal2", battle->buy_animal2.get()},
                                        {"buy_human2", battle->buy_human2.get()},
                                        {"btn_start", battle->btn_start.get()},
                                        {"btn_add_ally_in_battle", battle->btn_add_ally_in_battle.get()},
                                        {"txt_all_positio_filled", battle->txt_all_positio_filled.get()}};
    for (size_t i = 0; i < battle->level_checks.size(); ++i)
        battle_panels.push_back({"level_check_" + std::to_string(i), battle->level_checks[i].get()});
    for (const auto& [name, o] : battle_panels) ASSERT_NE(o, nullptr) << name;
    // With ten home controls and the eight named panels this makes 80 comparisons, plus ten for
    // each level check. Whether an object is active is not asked, so a panel hidden at this moment
    // still has to keep clear.
    for (const auto& [home_name, h] : home)
        for (const auto& [panel_name, b] : battle_panels)
            EXPECT_FALSE(overlap(rect_of(*h), rect_of(*b))) << home_name << " overlaps " << panel_name;

    // On the buy buttons the caption, the video's play mark or the coin, and the price or FREE
    // stay apart.
    for (const zg::GameObject* b : {battle->notbuy_animal.get(), battle->notbuy_human.get()})
        expect_apart({{"caption", b->find("caption")}, {"video", b->find("video")}, {"free", b->find("free")}});
    // Each badge gets its own call against the caption, so the two badges may occupy the same
    // place without failing.
    for (const zg::GameObject* badge : {battle->notbuy_animal_hotx3.get(), battle->notbuy_animal_hotx4.get()})
        expect_apart({{"caption", battle->notbuy_animal->find("caption")}, {badge->name(), badge}});
    for (const zg::GameObject* b : {battle->buy_animal.get(), battle->buy_human.get()})
        expect_apart({{"caption", b->find("caption")}, {"coin", b->find("coin")}});

    // The wheel's countdown hangs under its button, between the button's caption and the next one.
    ASSERT_TRUE(ui->txt_lucky_wheel_cd);
    expect_apart({{"txt_lucky_wheel_cd", &ui->txt_lucky_wheel_cd->game_object()},
                  {"wheel caption", ui->btn_lucky_wheel->find("label")},
                  {"btn_card", ui->btn_card.get()}});

    // The caption's box is wider than its text, but the keys sit right in its middle.
    ASSERT_TRUE(battle->txt_level);
    // txt_level is left out of battle_panels, so its wide box is measured here against the keys
    // and not against the other home controls.
    for (const auto& slot : ui->keys)
        EXPECT_FALSE(overlap(rect_of(*slot), rect_of(battle->txt_level->game_object())))
            << slot->name() << " overlaps txt_level";

    // The gift at the end of the halfway line is pressed through the screen (once it is shown):
    // no home button may stand over it.
    const zg::GameObject* gift = nullptr;
    // The gift is looked for among the scene's root objects, not under the canvas. If several
    // roots had this name the last one would be taken.
    for (const auto& root : engine.roots())
        if (root->name() == "gift") gift = root.get();
    const zg::Camera* cam = zg::Camera::main(engine);
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(cam, nullptr);
    const zg::Vec3 centre = gift->transform().position();
    // Half the x scale is used as the reach in both directions, which treats the gift as one unit
    // wide before scaling: a scale of 2 gives probes 1 unit from the centre.
    const float half = gift->transform().local_scale().x * 0.5f;
    for (const zg::Vec3 d :
         {zg::Vec3(0), zg::Vec3(half, 0, 0), zg::Vec3(-half, 0, 0), zg::Vec3(0, half, 0), zg::Vec3(0, -half, 0)}) {
        // The probes are the centre and the four ends of a cross, moved in world space and
        // projected one by one. The corners are not probed. The depth in s.z is dropped
        // afterwards, as the rects are flat.
        const zg::Vec3 s = cam->world_to_screen_point(centre + d);
        // The headless screen is the canvas's size, so screen pixels are canvas units.
        const zg::Vec2 at{s.x, s.y};
        for (const auto& [name, o] : home) EXPECT_FALSE(rect_of(*o).contains(at)) << name << " covers the gift";
    }

    // A control may touch the screen's edge but not cross it: a button 200 wide may start at x =
    // 880, since 880 + 200 = 1080, and not at 881.
    const zg::UiRect screen{0, 0, 1080, 1920};
    for (const auto& [name, o] : home) EXPECT_TRUE(inside(rect_of(*o), screen)) << name;
}

// The level with the most enemies is chosen from the shipped data, so new levels are taken into
// account without naming one here. Its enemies are then projected to the screen and compared with
// the parts of the display around them.
TEST(HomeLayout, AFullEnemyArmyStandsBelowTheLevelBarAndClearOfTheSideButtons) {
    zg::Engine engine;
    auto content = std::make_shared<GameData>();
    ASSERT_EQ(load_game_data(std::filesystem::path(ZG_SOURCE_DIR) / "data", *content), "");
    // The comparison is strict, so the first of several equally large armies wins. With sizes 3,
    // 15, 15 the result is index 1.
    size_t largest = 0;
    for (size_t i = 0; i < content->content.level_data.levels.size(); ++i)
        if (content->content.level_data.levels[i].enemies.size() >
            content->content.level_data.levels[largest].enemies.size())
            largest = i;
    // The index is zero-based, one less than the level number: index 9 unlocks level number 10.
    // Both preferences are written before the scene loads, so that it starts with this army, and
    // the levels have to be scanned before the content is moved away below.
    PrefData(engine).set_level_unlock(static_cast<int32_t>(largest));
    PrefData(engine).set_animal_level(2);  // the cards button shows
    register_game_scenes(engine, std::move(content));
    engine.scenes().load(1);
    for (int i = 0; i < 10; ++i) engine.step(1.0 / 60.0);
    UIController* ui = UIController::instace;
    LevelControl* battle = LevelControl::instance;
    ASSERT_TRUE(ui && battle);
    // A smaller army would leave some places unmeasured and the test would pass without covering
    // them.
    ASSERT_EQ(battle->enemies.size(), 15u) << "the largest army fills every slot";
    const zg::Camera* cam = zg::Camera::main(engine);
    ASSERT_NE(cam, nullptr);

    // These parts are tested against the enemies and not against one another; the first test
    // covers the distances between the home controls.
    std::vector<Named> hud = {{"txt_level", &battle->txt_level->game_object()},
                              {"new_map_progress", battle->new_map_progress.get()},
                              {"btn_lucky_wheel", ui->btn_lucky_wheel.get()},
                              {"txt_lucky_wheel_cd", &ui->txt_lucky_wheel_cd->game_object()},
                              {"btn_card", ui->btn_card.get()},
                              {"btn_add_coin", ui->btn_add_coin.get()}};
    for (size_t i = 0; i < battle->level_checks.size(); ++i)
        hud.push_back({"level_check_" + std::to_string(i), battle->level_checks[i].get()});
    for (const auto& [name, o] : hud) ASSERT_NE(o, nullptr) << name;
    // Each enemy from its feet to its health bar, as wide as the figure: the headless screen is
    // the canvas's size, so screen pixels are canvas units.
    for (const auto& enemy : battle->enemies) {
        // The figure's position is taken as its feet, and its child hp_bar marks the top. There is
        // no rect to read, because the enemy stands in the world and not on the canvas.
        const zg::GameObject& body = enemy->game_object();
        const zg::GameObject* bar = body.find("hp_bar");
        ASSERT_NE(bar, nullptr);
        const zg::Vec3 feet = body.transform().position(), top = bar->transform().position();
        // The bounds start inverted, far beyond any screen position, so the first projected point
        // sets all four of them.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const zg::Vec3& p : {feet, top})
            for (const float dx : {-0.5f, 0.5f}) {
                // Two heights with half a world unit to either side give four points. Taking the
                // smallest and largest of each screen coordinate gives an upright box whichever
                // way the perspective shifts the top against the feet.
                const zg::Vec3 s = cam->world_to_screen_point(p + zg::Vec3(dx, 0, 0));
                x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
            }
        // The corners become a position and a size: points from 500 to 560 across and 900 to 1010
        // down give {500, 900, 60, 110}.
        const zg::UiRect figure{x0, y0, x1 - x0, y1 - y0};
        for (const auto& [name, o] : hud)
            EXPECT_FALSE(overlap(figure, rect_of(*o)))
                << body.name() << " at " << feet.x << ", " << feet.z << " stands under " << name << " (" << figure.x
                << "," << figure.y << " " << figure.w << "x" << figure.h << " vs " << rect_of(*o).x << ","
                << rect_of(*o).y << " " << rect_of(*o).w << "x" << rect_of(*o).h << ")";
    }
}

// The lookup returns a reference so that its address can go straight into a Named list. A wrong
// path fails with that path in the message and yields the root instead of null, so overlap
// failures that follow it may be mere consequences.
class PopupLayout : public HomeControllerTest {
protected:
    const zg::GameObject& at(const zg::GameObject& root, const char* path) {
        const zg::GameObject* o = root.find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : root;
    }
};

TEST_F(PopupLayout, ResultRowsStayApartBeforeAndAfterTheBonus) {
    WinPopup& popup = *ui->winPopup;
    // Level 3 has the zero-based index 2. The level and the coins are set before Show(true), which
    // is told no more than that the fight was won.
    pref().set_level_unlock(2);
    battle->cur_level = 3;
    battle->coin = 5'000;
    popup.Show(true);
    // The delay is in seconds and the steps are frames: a delay of 2 would give 120 + 70 = 190
    // frames. Measuring earlier could catch btn_next before it has its full size.
    steps(int(WinPopup::kNextRevealDelay * 60) + 70);  // past the reveal and its growth
    const zg::GameObject& main = *popup.main;
    const zg::GameObject& win = *popup.win_obj;
    const zg::GameObject& bonus = *popup.bonus;
    const zg::GameObject& next = *popup.btn_next;

    // The rows come from different parents, some from win and some from main. The bonus row is one
    // box here; its contents lie within it and would overlap it, so they get a list of their own
    // below.
    const std::vector<Named> rows = {{"title", &at(win, "title")},
                                     {"star_1", &at(win, "star_1")},
                                     {"coins", &popup.txt_coin_levels[0]->game_object()},
                                     {"coin_icon", &at(main, "coin_icon")},
                                     {"txt_gem", &popup.txt_gem->game_object()},
                                     {"gem_icon", &at(win, "gem_icon")},
                                     {"bonus", &bonus},
                                     {"btn_next", &next}};
    expect_apart(rows);
    expect_inside(rows, main);

    // The arrow, the button and the five boxes are compared with each other too, so the arrow may
    // not reach into a box.
    std::vector<Named> bonus_parts = {{"txt_x10", &popup.txt_x10->game_object()},
                                      {"arrow", &at(bonus, "arrow")},
                                      {"btn_bonus_coin", popup.btn_bonus_coin.get()}};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "box_" + std::to_string(i);
        bonus_parts.push_back({name, &at(bonus, name.c_str())});
    }
    expect_apart(bonus_parts);
    expect_inside(bonus_parts, bonus);
    // "No thanks" hides the icon; "Continue" shows it beside the caption.
    expect_apart({{"txt_continue", &popup.txt_continue->game_object()}, {"icon", next.child(0)}});
    expect_inside({{"txt_continue", &popup.txt_continue->game_object()}, {"icon", next.child(0)}}, next);

    // The outcome is set before GetBonus() asks for the video, and the reward's effect on the rows
    // is measured after watch_video().
    ads().set_next_outcome(zg::AdOutcome::Reward);
    popup.GetBonus();
    watch_video();
    // Hidden objects have rects as well, so without these two checks the second round could
    // measure a layout the player does not see yet.
    ASSERT_TRUE(shown(popup.i_next));
    ASSERT_TRUE(next.child(0)->active_self());
    const std::vector<Named> after = {{"gem_icon", &at(win, "gem_icon")},
                                      {"txt_gem", &popup.txt_gem->game_object()},
                                      {"i_next", popup.i_next.get()},
                                      {"btn_next", &next}};
    expect_apart(after);
    expect_inside(after, main);
}

TEST_F(PopupLayout, RatingAndLuckyBoxControlsStayApartInsideTheirPanels) {
    RatingPopup& rating = *ui->ratingPopup;
    rating.Show();
    std::vector<Named> rating_parts = {{"txt_title", &rating.txt_title->game_object()},
                                       {"btn_rate", &at(*rating.main, "btn_rate")},
                                       {"btn_close", &at(*rating.main, "btn_close")}};
    // The stars count from 1 to 5, while the chests further down count from 0 to 2.
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "star_" + std::to_string(i);
        rating_parts.push_back({name, &at(*rating.main, name.c_str())});
    }
    // The list holds pointers and not rects, so the positions are read after these 20 frames, a
    // third of a second into the popup.
    steps(20);
    expect_apart(rating_parts);
    expect_inside(rating_parts, *rating.main);

    // The rating popup is not hidden here first. That does not matter to the result, because the
    // parts of the two popups go into separate lists.
    LuckyBoxPopup& box = *ui->luckyBoxPopup;
    box.Show();
    steps(20);
    std::vector<Named> box_parts = {{"btn_get_more_key", &at(*box.main, "btn_get_more_key")},
                                    {"btn_close", &at(*box.main, "btn_close")}};
    for (size_t i = 0; i < box.arrayKeys.size(); ++i)
        box_parts.push_back({"arrayKeys_" + std::to_string(i), box.arrayKeys[i].get()});
    for (int i = 0; i < 3; ++i) {
        const std::string name = "box_" + std::to_string(i);
        box_parts.push_back({name, &at(*box.main, name.c_str())});
    }
    expect_apart(box_parts);
    expect_inside(box_parts, *box.main);
}

}  // namespace
