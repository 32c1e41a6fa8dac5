// ui, screenshot: what the player sees.
#include "app/automation_driver.h"
#include "app/standard_commands.h"
#include "app/ui_access.h"

namespace zg {
namespace {

CommandAction parse_ui(AutomationDriver& d, CommandArgs& a) {
    if (!a.count(0)) return {};
    return [&d] { return visible_ui_tree(d.engine()); };
}

CommandAction parse_screenshot(AutomationDriver&, CommandArgs& a) {
    auto file = a.count(1) ? a.text(0, "FILE") : std::nullopt;
    if (!file) return {};
    // Fails without touching FILE until the renderer exists.
    a.fail("not available yet: there is no renderer to draw the screen");
    return {};
}

}  // namespace

void add_view_commands(CommandTable& t) {
    t.add({"ui", "ui", "the visible UI as a tree: name, path, text, rect, interactable, children", parse_ui});
    t.add({"screenshot", "screenshot FILE", "writes the screen to a PNG file (needs the renderer)", parse_screenshot});
}

}  // namespace zg
