// In the browser there are no threads to write on: each picture is encoded and written at once,
// on the main thread (only a script's screenshot command asks for one), and its callback runs at
// the next delivery, as on a desktop.
#include "render/capture/screenshot_writer.h"

namespace zg {

ScreenshotWriter::~ScreenshotWriter() = default;

void ScreenshotWriter::submit(std::string path, std::shared_ptr<const FrameImage> image, ScreenshotDone done) {
    ScreenshotResult result{path, false, {}};
    result.ok = write_png(path, *image, result.error);
    std::lock_guard lock(mutex_);
    finished_.emplace_back(std::move(result), std::move(done));
}

void ScreenshotWriter::flush() { deliver_finished(); }

}  // namespace zg
