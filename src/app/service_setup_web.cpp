// In the browser the notifications and the analytics log are kept in the page's storage beside
// the store's values (web_notification_storage.h, web_analytics_log.h).
#include "app/service_setup.h"

#include "platform/engine.h"
#include "platform/services/analytics_client.h"
#include "platform/services/default_services.h"
#include "platform/services/device_services.h"
#include "platform/services/notification_service.h"
#include "platform/store/web_store.h"

namespace zg {

void install_session_services(Engine& engine, std::optional<int64_t> clock_start) {
    if (clock_start) engine.device().clock().set(*clock_start);
    if (auto* page = dynamic_cast<WebStore*>(&engine.store())) {
        engine.set_notifications(make_web_notifications(engine, page->storage()));
        engine.set_analytics(make_web_analytics(engine, page->storage()));
    }
}

}  // namespace zg
