#pragma once
// Writes read-back frames as PNG files on a worker thread: encoding a 540 x 960 frame takes tens
// of milliseconds, which must never land on the frame path. (The browser has no threads to spare:
// there each file is written at once, screenshot_writer_web.cpp.) Completion callbacks run on the thread
// that calls deliver_finished() or flush() (the main thread), never on the worker.
//
// A file appears whole or not at all: it is written beside its final name and renamed.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "render/capture/frame_image.h"

namespace zg {

struct ScreenshotResult {
    std::string path;
    bool ok = false;
    std::string error;  // why the file could not be written
};
using ScreenshotDone = std::function<void(const ScreenshotResult&)>;

class ScreenshotWriter {
public:
    ScreenshotWriter() = default;
    // Finishes every queued write first (their callbacks are dropped).
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    void submit(std::string path, std::shared_ptr<const FrameImage> image, ScreenshotDone done);
    // Runs the callbacks of writes finished so far.
    void deliver_finished();
    // Waits for every queued write, then runs their callbacks.
    void flush();
    // Queued or being written.
    size_t pending() const;

    // Encodes and writes at once, on the calling thread.
    static bool write_png(const std::string& path, const FrameImage& image, std::string& error);
    // Whether a file could be made at `path` (its folder exists); the reason when not.
    static bool check_path(const std::string& path, std::string& error);

private:
    struct Job {
        std::string path;
        std::shared_ptr<const FrameImage> image;
        ScreenshotDone done;
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<std::pair<ScreenshotResult, ScreenshotDone>> finished_;
    size_t busy_ = 0;  // jobs taken off the queue and not yet finished
    bool stopping_ = false;
    std::thread worker_;  // started with the first job
};

}  // namespace zg
