#include "platform/services/analytics_client.h"

namespace zg {

bool is_analytics_name(std::string_view name) {
    if (name.empty() || name.size() > AnalyticsClient::kMaxNameLength) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    return true;
}

}  // namespace zg
