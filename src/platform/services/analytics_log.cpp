/*
 * Builds one event's JSON object; nlohmann::json sorts the keys, so "event" comes first whatever
 * the order here.
 */
#include "platform/services/analytics_log.h"

#include <nlohmann/json.hpp>

#include "platform/services/local_date_time.h"

namespace zg {

std::string analytics_event_json(const AnalyticsEvent& event) {
    nlohmann::json line = {
        {"time", format_local_time(event.device_time)}, {"frame", event.frame}, {"event", event.name}};
    // Without a parameter name both keys are left out, even if the event has a value.
    if (!event.param_name.empty()) {
        line["param"] = event.param_name;
        line["value"] = event.value;
    }
    // Line breaks inside strings are escaped, and the default error handler would throw on invalid
    // UTF-8.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace zg
