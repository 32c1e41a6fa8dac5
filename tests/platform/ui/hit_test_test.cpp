// Which controls a point hits, in which order, and whether a touch is on the UI at all.
#include "ui_fixture.h"

using namespace zg;
using zg::testing::Lines;
using zg::testing::UiTest;

namespace {

class HitTest : public UiTest {
protected:
    std::vector<std::string> names_at(Vec2 p) {
        ui().raycast_all(p, hits);
        std::vector<std::string> names;
        for (const UiRaycastHit& h : hits) names.push_back(h.object->name());
        return names;
    }
    std::vector<UiRaycastHit> hits;
};

TEST_F(HitTest, AllHitsTopMostFirst) {
    GameObject& screen = layer(root(), "Screen");
    place(screen, "Back", {0, 0, 1080, 1920});
    Image* card = place(screen, "Card", {100, 100, 400, 400});
    place(card->game_object(), "Icon", {0, 0, 200, 200});  // child: over its parent
    place(screen, "Later", {300, 300, 400, 400});          // later sibling: over the card and its icon
    Canvas* popups = make_canvas(engine, "Popups", 1);     // a higher canvas: over everything
    place(layer(popups->game_object(), "Popup"), "Dim", {0, 0, 1080, 1920});

    EXPECT_EQ(names_at({150, 150}), (Lines{"Dim", "Icon", "Card", "Back"}));
    EXPECT_EQ(names_at({350, 350}), (Lines{"Dim", "Later", "Card", "Back"}));
    EXPECT_EQ(hits[0].canvas, popups);
    EXPECT_EQ(hits[1].position, Vec2(350, 350));
    popups->game_object().set_active(false);
    EXPECT_EQ(names_at({150, 150}), (Lines{"Icon", "Card", "Back"}));
    // Edges are inside; just past them is not.
    EXPECT_EQ(names_at({500, 100}), (Lines{"Card", "Back"}));
    EXPECT_EQ(names_at({501, 100}), (Lines{"Back"}));
}

TEST_F(HitTest, OnlyActiveEnabledRaycastTargetsAreHit) {
    GameObject& screen = layer(root(), "Screen");
    Image* a = place(screen, "NotTarget", {0, 0, 500, 500});
    a->set_raycast_target(false);
    Image* b = place(screen, "Disabled", {0, 0, 500, 500});
    b->set_enabled(false);
    Image* c = place(screen, "Inactive", {0, 0, 500, 500});
    c->game_object().set_active(false);
    Image* d = place(screen, "UnderInactive", {0, 0, 500, 500});
    d->game_object().set_parent(&c->game_object(), false);
    Image* clear = place(screen, "Clear", {0, 0, 500, 500});
    clear->set_color(Color::clear());                   // invisible blockers still block
    make_text(screen, "Label", "hello", {2000, 2000});  // texts are not targets by default

    EXPECT_EQ(names_at({10, 10}), (Lines{"Clear"}));
    canvas->set_enabled(false);
    EXPECT_EQ(names_at({10, 10}), (Lines{}));
}

TEST_F(HitTest, ComponentChangesAreSeenAtOnce) {
    GameObject& screen = layer(root(), "Screen");
    Image* tile = place(screen, "Tile", {0, 0, 100, 100});
    GameObject& o = tile->game_object();
    EXPECT_EQ(names_at({10, 10}), (Lines{"Tile"}));
    engine.destroy(tile);  // on its way out: no longer hit, even before the end of the frame
    EXPECT_EQ(names_at({10, 10}), (Lines{}));
    frames(1);
    // Swapped for another graphic between two hit tests, the object count unchanged.
    Text* t = o.add_component<Text>();
    t->set_raycast_target(true);
    frames(1);
    EXPECT_EQ(names_at({10, 10}), (Lines{"Tile"}));
    engine.destroy(t);
    o.add_component<Image>();
    frames(1);
    EXPECT_EQ(names_at({10, 10}), (Lines{"Tile"}));
    EXPECT_NE(hits[0].graphic, static_cast<Graphic*>(t));
    // A rectangle removed: the object shares its parent's frame and is no longer a control.
    engine.destroy(o.get_component<RectTransform>());
    frames(1);
    EXPECT_EQ(names_at({10, 10}), (Lines{}));
}

TEST_F(HitTest, ScaledPopupHitsSmaller) {
    GameObject& popup = layer(root(), "Popup");
    place(popup, "Window", {140, 560, 800, 800});
    EXPECT_EQ(names_at({150, 570}), (Lines{"Window"}));
    popup.transform().set_local_scale({0.9f, 0.9f, 1});  // about the canvas centre (540, 960)
    EXPECT_EQ(names_at({150, 570}), (Lines{}));
    EXPECT_EQ(names_at({185, 605}), (Lines{"Window"}));
}

TEST_F(HitTest, OverUiCountsControlsOnTheUiLayer) {
    GameObject& screen = layer(root(), "Screen");
    place(screen, "Button", {0, 0, 200, 200});
    Image* marker = place(screen, "Marker", {800, 0, 200, 200});
    marker->game_object().set_layer(layers::Default);
    Image* under = place(screen, "Under", {0, 0, 100, 100});
    under->game_object().set_layer(layers::Default);
    // Any hit on the layer counts, not only the top-most one.
    GameObject& cover = place(screen, "Cover", {0, 0, 50, 50})->game_object();
    cover.set_layer(layers::Default);

    EXPECT_TRUE(ui().is_over_ui({10, 10}));
    EXPECT_TRUE(ui().is_over_ui({150, 150}));
    EXPECT_FALSE(ui().is_over_ui({900, 100}));  // hit, but not on the UI layer
    EXPECT_TRUE(ui().is_over_ui({900, 100}, layers::bit(layers::Default)));
    EXPECT_FALSE(ui().is_over_ui({500, 1000}));  // the board

    press({150, 150});
    frames(1);
    EXPECT_TRUE(ui().is_pointer_over_ui());
    move({500, 1000});
    frames(1);
    EXPECT_FALSE(ui().is_pointer_over_ui());
}

TEST_F(HitTest, PointerTargetIsTheHandlerAtOrAboveTheTopHit) {
    GameObject& screen = layer(root(), "Screen");
    Button* button = make_button(screen, "Buy", "Buy");
    button->get_component<RectTransform>()->place({0, 1}, {100, -100}, {300, 120});
    Image* icon = place(button->game_object(), "Icon", {0, 0, 50, 50});
    EXPECT_EQ(ui().pointer_target_at({110, 110}), &button->game_object());
    EXPECT_EQ(names_at({110, 110}).front(), icon->game_object().name());
    EXPECT_EQ(ui().pointer_target_at({300, 150}), &button->game_object());  // over the label
    EXPECT_EQ(ui().pointer_target_at({700, 700}), nullptr);
}

}  // namespace
