// ui, screenshot: what the player sees.
#include "app/automation_driver.h"
#include "app/automation_view.h"
#include "app/standard_commands.h"
#include "app/ui_access.h"
#include "render/capture/screenshot_writer.h"

namespace zg {
namespace {

CommandAction parse_ui(AutomationDriver& d, CommandArgs& a) {
    // An empty action is returned when the argument count does not fit; otherwise the tree is
    // dumped when the action runs, not while parsing.
    if (!a.count(0)) return {};
    return [&d] { return visible_ui_tree(d.engine()); };
}

CommandAction parse_screenshot(AutomationDriver& d, CommandArgs& a) {
    auto file = a.count(1) ? a.text(0, "FILE") : std::nullopt;
    if (!file) return {};
    AutomationView* view = d.view();
    // Checked while parsing, so the action below can use the view without a null check of its own.
    if (!view) {
        a.fail("nothing is drawn headless: start the game with --headless --render (or in its window)");
        return {};
    }
    std::string path(*file), error;
    // A path that cannot be used fails here, before anything is drawn; drawing or writing can
    // still fail later, which the action reports as its reply.
    if (!ScreenshotWriter::check_path(path, error)) {
        a.fail(error);
        return {};
    }
    // The path is captured by value because the local string is gone when the action runs; the
    // view is a bare pointer and must outlive the action.
    return [view, path] {
        const ScreenshotOutcome shot = view->screenshot(path);
        if (!shot.ok) return error_reply("screenshot: " + shot.error);
        Reply r = ok_reply();
        r["file"] = path;
        r["width"] = shot.width;
        r["height"] = shot.height;
        return r;
    };
}

}  // namespace

void add_view_commands(CommandTable& t) {
    t.add({"ui", "ui", "the visible UI as a tree: name, path, text, rect, interactable, children", parse_ui});
    t.add({"screenshot", "screenshot FILE",
           "draws the current frame and writes it to FILE as a PNG (needs --render or the window)", parse_screenshot});
}

}  // namespace zg
