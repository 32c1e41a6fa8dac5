#pragma once
// Where the local analytics client keeps its events beyond the memory log: a file beside the
// store (analytics_file_log.h) or, in the browser, items of the page's storage
// (web_analytics_log.h). Both write one JSON object per event, as analytics_event_json makes it.
#include <string>

#include "platform/services/analytics_client.h"

namespace zg {

class AnalyticsLog {
public:
    virtual ~AnalyticsLog() = default;
    // False once writing has failed (logged once; the game goes on without it).
    virtual bool ok() const = 0;
    virtual void write(const AnalyticsEvent& event) = 0;
};

// {"time":"2026-01-02T10:00:00","frame":12,"event":"...","param":"...","value":"..."}, without
// a line break; invalid UTF-8 replaced, so one bad value does not lose the event.
std::string analytics_event_json(const AnalyticsEvent& event);

}  // namespace zg
