// The visible UI as JSON for the automation, and finding a control by name or path.
#include <nlohmann/json.hpp>

#include "platform/ui/ui_dump.h"
#include "ui_fixture.h"

using namespace zg;
using zg::testing::UiTest;
using Json = nlohmann::ordered_json;

namespace {

// The button is the one control here that should be reported. The inactive branch exists to prove
// that a hidden parent keeps both itself and its label out of the dump and out of name lookups.
class DumpTest : public UiTest {
protected:
    DumpTest() {
        RectTransform* panel = make_rect(root(), "Panel");
        panel->stretch({40, 100}, {40, 200});
        Button* start = make_button(panel->game_object(), "btn_start", "Start");
        // With the panel at {40, 200, 1000, 1620}, x is 40 + 500 - 150 = 390 and the bottom is
        // 1820 - 50 = 1770, so the top is 1650. The expected JSON and the lookup test both rely on
        // these numbers.
        start->get_component<RectTransform>()->place({0.5f, 0}, {0, 50}, {300, 120});
        Image* hidden = make_image(panel->game_object(), "hidden", {10, 10});
        make_text(hidden->game_object(), "hidden_label", "secret");
        // Only the parent is switched off; the label's own flag is left alone, so its absence has
        // to come from the parent.
        hidden->game_object().set_active(false);
    }
};

TEST_F(DumpTest, VisibleTreeWithRectsTextsAndInteractableFlags) {
    const Json expected = Json::parse(R"({
      "width": 1080.0, "height": 1920.0,
      "canvases": [{
        "name": "Canvas", "path": "Canvas", "kind": "canvas",
        "rect": {"x": 0.0, "y": 0.0, "w": 1080.0, "h": 1920.0}, "interactable": false,
        "children": [{
          "name": "Panel", "path": "Canvas/Panel", "kind": "rect",
          "rect": {"x": 40.0, "y": 200.0, "w": 1000.0, "h": 1620.0}, "interactable": false,
          "children": [{
            "name": "btn_start", "path": "Canvas/Panel/btn_start", "kind": "button", "text": "Start",
            "rect": {"x": 390.0, "y": 1650.0, "w": 300.0, "h": 120.0}, "interactable": true,
            "children": [{
              "name": "label", "path": "Canvas/Panel/btn_start/label", "kind": "text", "text": "Start",
              "rect": {"x": 390.0, "y": 1650.0, "w": 300.0, "h": 120.0}, "interactable": false,
              "children": []
            }]
          }]
        }]
      }]
    })");
    const Json dump = dump_visible_ui(engine);
    EXPECT_EQ(dump, expected) << dump.dump(2);
    // Keys come in a fixed order, so a reply reads the same every run.
    EXPECT_EQ(dump["canvases"][0].begin().key(), "name");

    // A control that cannot be used stays in the tree, and only its flag changes. The indices walk
    // Canvas, Panel, btn_start.
    engine.find("btn_start")->get_component<Button>()->set_interactable(false);
    EXPECT_EQ(dump_visible_ui(engine)["canvases"][0]["children"][0]["children"][0]["interactable"], false);
    // Disabling the canvas component drops the whole canvas entry, not just its children.
    canvas->set_enabled(false);
    EXPECT_TRUE(dump_visible_ui(engine)["canvases"].empty());
}

TEST_F(DumpTest, FindsVisibleControlsByNameOrPath) {
    // A path may start at any ancestor, but only at a whole name: "Panel/btn_start" matches, while
    // "anel/btn_start" below does not.
    for (const char* key : {"btn_start", "Canvas/Panel/btn_start", "Panel/btn_start"}) {
        auto c = find_visible_control(engine, key);
        ASSERT_TRUE(c) << key;
        EXPECT_EQ(c->object->name(), "btn_start");
        EXPECT_EQ(c->rect, (UiRect{390, 1650, 300, 120}));
        EXPECT_TRUE(c->interactable);
        // The button's label covers the same rectangle, centre (540, 1710) included, yet the press
        // belongs to the button.
        EXPECT_EQ(c->target_at_centre, c->object);
    }
    for (const char* key : {"hidden", "hidden_label", "anel/btn_start", "", "nothing"})
        EXPECT_FALSE(find_visible_control(engine, key)) << key;

    // Covered by a popup: still found, but a press at its centre reaches the popup.
    Canvas* popups = make_canvas(engine, "Popups", 1);
    // As large as the canvas, so it lies over btn_start's centre.
    Button* ok = make_button(popups->game_object(), "btn_ok", "OK", {1080, 1920});
    auto covered = find_visible_control(engine, "btn_start");
    ASSERT_TRUE(covered);
    EXPECT_EQ(covered->target_at_centre, &ok->game_object());
    // Two visible controls of one name: the top-most one.
    make_button(popups->game_object(), "btn_start", "Again", {100, 100});
    // The text tells the two apart: "Start" would mean the covered one was returned.
    EXPECT_EQ(control_text(*find_visible_control(engine, "btn_start")->object), "Again");
}

}  // namespace
