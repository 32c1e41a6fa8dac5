// tap, press, move and release reach the demo scene's controls through the UI toolkit, in canvas
// coordinates, with a finger's timing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/demo_scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "session_fixture.h"

using namespace zg;
using zg::test::DrivenGame;

namespace {

// The node of the `ui` dump with this path, or null.
Reply ui_node(const Reply& node, const std::string& path) {
    // Depth first, parent before children. The default for "path" lets nodes without one, such as
    // the root of the dump, be passed over.
    if (node.is_object() && node.value("path", "") == path) return node;
    // The root lists its nodes under "canvases" and deeper nodes under "children". Anything else
    // gives an empty array, which ends the recursion.
    const Reply& children = node.is_object() && node.contains("canvases")   ? node["canvases"]
                            : node.is_object() && node.contains("children") ? node["children"]
                                                                            : Reply::array();
    for (const Reply& c : children)
        if (Reply found = ui_node(c, path); !found.is_null()) return found;
    // Null is what the loop above tests for, so a branch without a match lets the search go on to
    // the next sibling.
    return nullptr;
}

// Records button events with the frame they fired in, so one comparison checks both order and
// timing. The callbacks keep this object's address, so it must stay in place while the game runs
// frames.
struct ButtonLog {
    std::vector<std::string> events;
    void watch(Engine& e, const char* path) {
        // The path must name an existing object with a Button, as neither lookup is checked here.
        Button* b = e.find(path)->get_component<Button>();
        b->on_press.add([this, &e] { events.push_back("press@" + std::to_string(e.time().frame_count)); });
        b->on_release.add([this, &e] { events.push_back("release@" + std::to_string(e.time().frame_count)); });
        b->on_click.add([this, &e] { events.push_back("click@" + std::to_string(e.time().frame_count)); });
    }
};

// A new game stands at frame 1. The tap presses in frame 2 and releases in frame 3, where the
// click follows the release.
TEST(Tap, PressesInOneFrameAndReleasesInTheNext) {
    DrivenGame g;
    ButtonLog log;
    log.watch(g.engine(), "Canvas/Panel/btn_start");
    Reply r = g.run("tap btn_start");
    ASSERT_EQ(r["ok"], true) << r.dump();
    EXPECT_EQ(r["path"], "Canvas/Panel/btn_start");
    EXPECT_FLOAT_EQ(r["x"].get<float>(), 540.0f);
    EXPECT_FLOAT_EQ(r["y"].get<float>(), 1250.0f);
    EXPECT_EQ(r["frame"], 3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"press@2", "release@3", "click@3"}));
    EXPECT_EQ(g.run("get demo_taps")["value"], 1);
    EXPECT_EQ(ui_node(g.run("ui")["ui"], "Canvas/Panel/lbl_taps")["text"], "Taps: 1");

    // A full path, a path's tail and a quoted name all reach the same button. With the first tap
    // that makes 1 + 3 = 4.
    for (const char* name : {"Canvas/Panel/btn_start", "Panel/btn_start", "\"btn_start\""})
        EXPECT_EQ(g.run(std::string("tap ") + name)["ok"], true) << name;
    EXPECT_EQ(g.run("get demo_taps")["value"], 4);
    EXPECT_EQ(g.run("state demo")["state"]["label"], "Taps: 4");
}

TEST(Tap, RefusedForControlsAFingerCannotUse) {
    using Arrange = std::function<void(Engine&)>;
    // A clear full-screen image on a canvas above covers the start button.
    const Arrange cover = [](Engine& e) {
        // The blocker is invisible, yet it still has to stop the tap: what counts is what lies on
        // top, not what can be seen.
        Canvas* overlay = make_canvas(e, "Overlay", 10);
        make_image(overlay->game_object(), "Blocker", {0, 0}, {}, Color::clear())
            ->get_component<RectTransform>()
            ->stretch();
    };
    // A null arrange leaves the scene as built. The reason need only be part of the error text, so
    // some cases give just a fragment.
    struct Case {
        Arrange arrange;
        const char* command;
        const char* reason;
    };
    const Case cases[] = {
        {nullptr, "tap btn_hidden", "'btn_hidden' is hidden"},
        {nullptr, "tap btn_locked", "'btn_locked' is not interactable"},
        {nullptr, "tap Title", "'Title' is not interactable"},
        {nullptr, "tap Canvas/Panel/btn_start/label", "is not interactable"},
        {nullptr, "tap btn_missing", "no control named 'btn_missing'"},
        {nullptr, "tap Canvas/Nope/btn_start", "no control named"},
        {[](Engine& e) { e.find("Canvas/Panel")->set_active(false); }, "tap btn_start", "'btn_start' is hidden"},
        {nullptr, "tap Panel/btn_hidden", "'Panel/btn_hidden' is hidden"},
        {[](Engine& e) { e.find("Canvas/Panel")->set_active(false); }, "tap Panel/btn_start",
         "'Panel/btn_start' is hidden"},
        {[](Engine& e) { e.find("btn_start")->get_component<Button>()->set_interactable(false); }, "tap btn_start",
         "not interactable"},
        {cover, "tap btn_start", "'btn_start' is covered at its centre by 'Overlay/Blocker'"},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps one arrangement from leaking into the next.
        DrivenGame g;
        if (c.arrange) c.arrange(g.engine());
        // Taken after the arrangement, so that any difference later comes from the refused command
        // alone.
        const std::string before = g.everything();
        Reply r = g.run(c.command);
        EXPECT_EQ(r["ok"], false) << c.command;
        EXPECT_NE(r.value("error", "").find(c.reason), std::string::npos) << c.command << " => " << r.dump();
        EXPECT_EQ(g.everything(), before) << c.command;
        // Absent rather than 0: a refused tap must not even create the counter's entry.
        EXPECT_EQ(g.engine().store().find_int(kDemoTapsKey), std::nullopt);
    }
}

TEST(Pointer, CanvasPointsAreWhereTheUiDumpSaysControlsAre) {
    DrivenGame g;
    ButtonLog log;
    log.watch(g.engine(), "Canvas/Panel/btn_start");
    const Reply rect = ui_node(g.run("ui")["ui"], "Canvas/Panel/btn_start")["rect"];
    // The rect's x and y are its corner with the smallest coordinates, so half the size is added
    // to reach the centre.
    const float cx = rect["x"].get<float>() + rect["w"].get<float>() / 2;
    const float cy = rect["y"].get<float>() + rect["h"].get<float>() / 2;
    // Held for half a second on the button, then lifted there: one click.
    g.run("press " + std::to_string(cx) + " " + std::to_string(cy));
    g.run("advance 0.5");
    g.run("release");
    g.run("frames 1");
    // The press lands in frame 2, and half a second at 60 frames a second ends at frame 31. The
    // queued release is then seen in frame 32.
    EXPECT_EQ(log.events, (std::vector<std::string>{"press@2", "release@32", "click@32"}));
    // Pressed on it, slid off its bottom edge, lifted: released without a click.
    log.events.clear();
    // y grows downwards, so y + h is the bottom edge and 20 more units lie clear of the button.
    const float below = rect["y"].get<float>() + rect["h"].get<float>() + 20;
    g.run("press " + std::to_string(cx) + " " + std::to_string(cy));
    g.run("frames 1");
    g.run("move " + std::to_string(cx) + " " + std::to_string(below));
    g.run("frames 1");
    g.run("release");
    g.run("frames 1");
    // One frame each for press, move and release gives 33, 34 and 35. The counter checked next
    // stays at 1 because no click came.
    EXPECT_EQ(log.events, (std::vector<std::string>{"press@33", "release@35"}));
    EXPECT_EQ(g.run("get demo_taps")["value"], 1);
}

TEST(Pointer, CanvasUnitsOnAScreenOfAnotherSize) {
    DrivenGame g;
    g.engine().set_screen_size(540, 960);  // half the canvas's reference: half a pixel per unit
    // The far corner of the 1080 by 1920 canvas still counts as inside, while x = 1081 is refused.
    EXPECT_EQ(g.run("press 1080 1920")["ok"], true);
    g.run("release");
    EXPECT_EQ(g.run("press 1081 10")["ok"], false);
    g.run("press 540 1250");
    g.run("frames 1");
    // The input state is in screen pixels: 540 and 1250 canvas units at half a pixel each become
    // 270 and 625.
    Reply in = g.run("state input")["state"];
    EXPECT_FLOAT_EQ(in["x"].get<float>(), 270.0f);
    EXPECT_FLOAT_EQ(in["y"].get<float>(), 625.0f);
    g.run("release");
    g.run("frames 1");
    EXPECT_EQ(g.run("tap btn_start")["ok"], true);
    // One click from the press and release by hand, one from the tap.
    EXPECT_EQ(g.run("get demo_taps")["value"], 2);
}

}  // namespace
