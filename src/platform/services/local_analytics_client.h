#pragma once
// Our own analytics client: events go to a bounded log in memory (for tests and the automation)
// and, when given a log, to a bounded JSON-lines file beside the store or to the browser's
// storage. The dependency check answers in the next frame; set_dependencies_available(false)
// makes it fail.
#include <deque>
#include <memory>
#include <string>

#include "platform/services/analytics_client.h"
#include "platform/services/analytics_log.h"
#include "platform/services/frame_callbacks.h"

namespace zg {

class Engine;

class LocalAnalyticsClient final : public AnalyticsClient {
public:
    static constexpr size_t kMemoryLimit = 512;

    // `log` may be null: memory only.
    explicit LocalAnalyticsClient(Engine& engine, std::unique_ptr<AnalyticsLog> log = nullptr);
    ~LocalAnalyticsClient() override;

    void check_dependencies(std::function<void(bool available)> done) override;
    bool ready() const override { return ready_; }
    void log_event(std::string_view name, std::string_view param_name, std::string_view value) override;
    using AnalyticsClient::log_event;
    std::vector<AnalyticsEvent> recent_events() const override;
    void pump() override { later_.run_due(); }

    void set_dependencies_available(bool available) { dependencies_available_ = available; }
    // Every event logged since the start, beyond the memory log's reach too.
    uint64_t event_count() const { return event_count_; }
    const AnalyticsLog* log() const { return log_.get(); }

private:
    Engine& engine_;
    FrameCallbacks later_;
    std::unique_ptr<AnalyticsLog> log_;
    std::deque<AnalyticsEvent> events_;
    uint64_t event_count_ = 0;
    bool dependencies_available_ = true;
    bool ready_ = false;
};

}  // namespace zg
