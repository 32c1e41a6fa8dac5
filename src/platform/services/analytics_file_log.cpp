/*
 * Appends events to a file as JSON lines and moves the file aside once it reaches its limit. The
 * state hangs on file_: while it is null, write() does nothing and ok() is false. size_ tracks the
 * length, so write() need not ask the file system.
 */
#include "platform/services/analytics_file_log.h"

#include <cerrno>
#include <cstring>

#include "platform/log.h"
#include "platform/store/store_path.h"

namespace zg {

// A limit of zero or less falls back to the default, as it would otherwise rotate after every
// event.
AnalyticsFileLog::AnalyticsFileLog(std::string path, long max_bytes)
    : path_(std::move(path)), max_bytes_(max_bytes > 0 ? max_bytes : kDefaultMaxBytes) {
    open_file();
}

AnalyticsFileLog::~AnalyticsFileLog() {
    if (file_) std::fclose(file_);
}

bool AnalyticsFileLog::open_file() {
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        log_warning("analytics: cannot write \"" + path_ + "\": " + std::strerror(errno) + "; events stay in memory");
        return false;
    }
    // Counts what earlier runs left in the file, since the position after opening for append need
    // not be the end.
    std::fseek(file_, 0, SEEK_END);
    size_ = std::ftell(file_);
    return true;
}

void AnalyticsFileLog::rotate() {
    std::fclose(file_);
    file_ = nullptr;
    const std::string old = path_ + ".1";
    // If the rename fails, the reopened file is still over the limit, so the next write tries to
    // rotate again.
    if (std::rename(path_.c_str(), old.c_str()) != 0)
        log_warning("analytics: cannot rotate \"" + path_ + "\": " + std::strerror(errno));
    open_file();
}

void AnalyticsFileLog::write(const AnalyticsEvent& event) {
    if (!file_) return;
    const std::string text = analytics_event_json(event) + "\n";
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        log_warning("analytics: writing \"" + path_ + "\" failed: " + std::strerror(errno) + "; events stay in memory");
        std::fclose(file_);
        file_ = nullptr;
        return;
    }
    size_ += static_cast<long>(text.size());
    // Checked after writing, so no line is split: at 262,100 bytes a 100-byte line still goes in,
    // and 262,200 passes the default 262,144.
    if (size_ >= max_bytes_) rotate();
}

std::string analytics_log_path_beside(const std::string& store_path) {
    return folder_of(store_path) + "/analytics.jsonl";
}

}  // namespace zg
