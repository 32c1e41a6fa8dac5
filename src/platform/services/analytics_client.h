#pragma once
// Game analytics: a dependency check before use, then named events with at most one text
// parameter. Names follow the common analytics rules (a letter, then letters, digits or '_',
// at most 40 characters; values at most 100 characters); the local client warns about names
// a real service would drop, so they are caught in development.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zg {

struct AnalyticsEvent {
    std::string name;
    std::string param_name;  // empty for an event without a parameter
    std::string value;
    int64_t device_time = 0;  // local seconds
    uint64_t frame = 0;
};

class AnalyticsClient {
public:
    static constexpr size_t kMaxNameLength = 100;
    static constexpr size_t kMaxValueLength = 100;

    virtual ~AnalyticsClient() = default;

    // `done(available)` arrives in a later frame's pump.
    virtual void check_dependencies(std::function<void(bool available)> done) = 0;
    // The dependency check has passed.
    virtual bool ready() const = 0;
    virtual void log_event(std::string_view name, std::string_view param_name, std::string_view value) = 0;
    void log_event(std::string_view name) { log_event(name, {}, {}); }
    // The latest events kept in memory, oldest first.
    virtual std::vector<AnalyticsEvent> recent_events() const = 0;

    virtual void pump() = 0;
};

// Whether `name` is a valid event or parameter name: 1 to 100 printable ASCII characters, no
// space at either end. The game names its events in words and after level numbers.
bool is_analytics_name(std::string_view name);

}  // namespace zg
