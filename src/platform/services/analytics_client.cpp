/*
 * Checks names byte by byte, so a single letter outside ASCII refuses the whole name.
 */
#include "platform/services/analytics_client.h"

namespace zg {

bool is_analytics_name(std::string_view name) {
    if (name.empty() || name.size() > AnalyticsClient::kMaxNameLength) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    // Bytes above 0x7f fail either way: below ' ' where char is signed, above '~' where it is not.
    for (char c : name)
        if (c < ' ' || c > '~') return false;
    return true;
}

}  // namespace zg
