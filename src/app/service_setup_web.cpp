// In the browser the store is no SQLite file: notifications and analytics keep the engine's own
// stand-ins (in memory) until they have a place in the browser's storage.
#include "app/service_setup.h"

#include "platform/engine.h"
#include "platform/services/device_services.h"

namespace zg {

void install_session_services(Engine& engine, std::optional<int64_t> clock_start) {
    if (clock_start) engine.device().clock().set(*clock_start);
}

}  // namespace zg
