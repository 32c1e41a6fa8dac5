#pragma once
// Brings analytics up: on creation, when the device has a network and analytics is not ready
// yet, it asks the client to check its dependencies once. Until a check passes every event is
// dropped, not queued; after that analytics stays on for the rest of the run. No remote
// configuration value is fetched or read.
#include "platform/component.h"

namespace zg {
class Engine;
}

class VantorRemote final : public zg::Component {
public:
    // The client keeps the answer of the check for the whole run, across scene loads, so it is
    // the one record of whether analytics is on.
    static bool initialized(zg::Engine& engine);

    void awake() override;
};
