/*
 * Turns a read-back frame into a PNG on disk and hands finished results back to their callers.
 * write_png() goes through check_path(), drops alpha while flipping the rows, encodes into memory,
 * then writes a ".part" file and renames it to the final name. It is static and touches no
 * members, so it runs without the mutex. deliver_finished() and pending() read state shared with
 * whoever submits or writes, and lock for it.
 */
#include "render/capture/screenshot_writer.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace zg {

void ScreenshotWriter::deliver_finished() {
    std::vector<std::pair<ScreenshotResult, ScreenshotDone>> done;
    {
        // The list is swapped out under the lock and the callbacks run after it is released, so a
        // callback may call submit() or pending() without deadlocking on this non-recursive mutex.
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        done.swap(finished_);
    }
    for (auto& [result, callback] : done)
        if (callback) callback(result);
}

size_t ScreenshotWriter::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + busy_;
}

bool ScreenshotWriter::check_path(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    const fs::path p(path);
    if (!p.has_filename()) {
        error = "'" + path + "' names a folder, not a file";
        return false;
    }
    std::error_code ec;
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    // With an error_code the check returns false instead of throwing, so a folder that cannot be
    // examined is reported like a missing one.
    if (!fs::is_directory(folder, ec)) {
        error = "folder '" + folder.string() + "' does not exist";
        return false;
    }
    return true;
}

namespace {
void append_bytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool ScreenshotWriter::write_png(const std::string& path, const FrameImage& image, std::string& error) {
    if (!check_path(path, error)) return false;
    // Opaque RGB, top row first: the frame's alpha says nothing a viewer should see.
    const size_t w = size_t(image.width), h = size_t(image.height);
    std::vector<uint8_t> rgb(w * h * 3);
    for (size_t y = 0; y < h; ++y) {
        // With h = 960, output row 0 reads source row 959, the top of the picture.
        const uint8_t* src = &image.rgba[(h - 1 - y) * w * 4];
        uint8_t* dst = &rgb[y * w * 3];
        for (size_t x = 0; x < w; ++x, src += 4, dst += 3) dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
    }
    std::vector<uint8_t> png;
    png.reserve(rgb.size() / 4);
    if (!stbi_write_png_to_func(append_bytes, &png, image.width, image.height, 3, rgb.data(), image.width * 3)) {
        error = "PNG encoding failed";
        return false;
    }
    const std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot write '" + temp + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose() flushes buffered bytes, so a full disk may show up only here.
    const bool closed = std::fclose(f) == 0;
    std::error_code ec;
    if (!written || !closed) {
        error = "cannot write '" + temp + "': " + std::strerror(errno);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot rename '" + temp + "' to '" + path + "': " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace zg
