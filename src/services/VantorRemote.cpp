#include "services/VantorRemote.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/analytics_client.h"
#include "platform/services/device_services.h"

bool VantorRemote::initialized(zg::Engine& engine) { return engine.analytics().ready(); }

void VantorRemote::awake() {
    zg::Engine& e = engine();
    if (!e.device().network_reachable() || initialized(e)) return;
    // Nothing of this object is touched by the answer, so it may arrive after a scene change.
    e.analytics().check_dependencies([](bool available) {
        if (!available) zg::log_error("Could not resolve all analytics dependencies: Unavailable");
    });
}
