#pragma once
// The analytics events of a run, as lines of JSON in a file a developer can read or follow
// (`tail -f`). Bounded: when the file passes its size limit it becomes FILE.1 (replacing the
// previous one) and a new file starts, so at most twice the limit is ever on disk.
#include <cstdio>
#include <string>

#include "platform/services/analytics_log.h"

namespace zg {

class AnalyticsFileLog final : public AnalyticsLog {
public:
    static constexpr long kDefaultMaxBytes = 256 * 1024;

    explicit AnalyticsFileLog(std::string path, long max_bytes = kDefaultMaxBytes);
    ~AnalyticsFileLog() override;
    AnalyticsFileLog(const AnalyticsFileLog&) = delete;
    AnalyticsFileLog& operator=(const AnalyticsFileLog&) = delete;

    const std::string& path() const { return path_; }
    bool ok() const override { return file_ != nullptr; }
    void write(const AnalyticsEvent& event) override;

private:
    bool open_file();
    void rotate();

    std::string path_;
    long max_bytes_;
    std::FILE* file_ = nullptr;
    long size_ = 0;
};

// analytics.jsonl in the folder of the store file.
std::string analytics_log_path_beside(const std::string& store_path);

}  // namespace zg
