/*
 * Runs the PNG writes on one worker thread, started by the first submit(). A job goes from queue_
 * through the busy_ count to finished_ under mutex_, while the encoding itself runs unlocked. The
 * destructor and flush() both rely on the worker emptying the queue.
 */
#include "render/capture/screenshot_writer.h"

namespace zg {

ScreenshotWriter::~ScreenshotWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ScreenshotWriter::submit(std::string path, std::shared_ptr<const FrameImage> image, ScreenshotDone done) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(path), std::move(image), std::move(done)});
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void ScreenshotWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        ScreenshotResult result{job.path, false, {}};
        result.ok = write_png(job.path, *job.image, result.error);
        job.image.reset();
        lock.lock();
        finished_.emplace_back(std::move(result), std::move(job.done));
        // The result is stored and busy_ lowered under one lock, so flush() cannot see an idle
        // writer before the last result is in finished_.
        --busy_;
        idle_.notify_all();
    }
}

void ScreenshotWriter::flush() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    }
    deliver_finished();
}

}  // namespace zg
