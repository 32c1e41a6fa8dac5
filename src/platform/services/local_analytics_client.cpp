/*
 * Records each event, stamped with the device clock and the frame number, in a capped memory list
 * and in the log when there is one. Bad names and overlong values only cause warnings; the event
 * is still kept uncut. The dependency check answers through the frame callbacks, so its result
 * comes from a later pump, and logging does not wait for it.
 */
#include "platform/services/local_analytics_client.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/device_services.h"

namespace zg {

LocalAnalyticsClient::LocalAnalyticsClient(Engine& engine, std::unique_ptr<AnalyticsLog> log)
    : engine_(engine), later_(engine.time()), log_(std::move(log)) {}

LocalAnalyticsClient::~LocalAnalyticsClient() = default;

void LocalAnalyticsClient::check_dependencies(std::function<void(bool)> done) {
    later_.post([this, done = std::move(done)] {
        // Read when the answer is delivered, so a change made after the request still counts.
        ready_ = dependencies_available_;
        if (!ready_) log_warning("analytics: dependencies are not available");
        if (done) done(ready_);
    });
}

void LocalAnalyticsClient::log_event(std::string_view name, std::string_view param_name, std::string_view value) {
    // Kept anyway: a developer sees the warning and the event both.
    if (!is_analytics_name(name)) log_warning("analytics: \"" + std::string(name) + "\" is not a valid event name");
    if (!param_name.empty() && !is_analytics_name(param_name))
        log_warning("analytics: \"" + std::string(param_name) + "\" is not a valid parameter name");
    if (value.size() > kMaxValueLength)
        log_warning("analytics: the value of \"" + std::string(name) + "\" is longer than " +
                    std::to_string(kMaxValueLength) + " characters");

    AnalyticsEvent event{std::string(name), std::string(param_name), std::string(value), engine_.device().clock().now(),
                         engine_.time().frame_count};
    // The log comes first, because the move below leaves the event's strings unspecified.
    if (log_) log_->write(event);
    // After 513 events the list holds the latest 512, while the count says 513.
    if (events_.size() >= kMemoryLimit) events_.pop_front();
    events_.push_back(std::move(event));
    ++event_count_;
}

std::vector<AnalyticsEvent> LocalAnalyticsClient::recent_events() const {
    return std::vector<AnalyticsEvent>(events_.begin(), events_.end());
}

}  // namespace zg
