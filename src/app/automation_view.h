#pragma once
// What the automation driver draws on. Headless there is none; with --headless --render it is the
// offscreen renderer, in the window the window itself. The driver tells it about every frame a
// command runs, so the window shows them, and asks it for screenshots.
#include <string>

namespace zg {

struct ScreenshotOutcome {
    bool ok = false;
    std::string error;  // why the file was not written
    int width = 0;
    int height = 0;
};

class AutomationView {
public:
    virtual ~AutomationView() = default;
    // After each frame the driver ran. False when the window was closed: the driver stops
    // running frames and the program ends.
    virtual bool frame_ran() = 0;
    // Draws the current frame (no frame runs) and writes it to `path` as a PNG; returns once the
    // file is there, or with the reason it is not (an existing file is then left as it was).
    virtual ScreenshotOutcome screenshot(const std::string& path) = 0;
};

}  // namespace zg
