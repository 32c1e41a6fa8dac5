/*
 * Gives each notification state a fixed lower-case word, and a question mark to a value outside
 * the enum.
 */
#include "platform/services/notification_service.h"

namespace zg {

const char* notification_state_name(NotificationState state) {
    switch (state) {
        case NotificationState::Unknown: return "unknown";
        case NotificationState::Scheduled: return "scheduled";
        case NotificationState::Delivered: return "delivered";
    }
    return "?";
}

}  // namespace zg
