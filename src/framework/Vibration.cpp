/*
 * Passes a buzz to the device only for a positive duration, reading the switch at each call.
 */
#include "framework/Vibration.h"

#include "core/pref_data.h"
#include "platform/engine.h"
#include "platform/services/device_services.h"

namespace Vibration {
void Vibrate(zg::Engine& engine, int milliseconds) {
    if (milliseconds <= 0 || !PrefData(engine).vibrate()) return;
    engine.device().vibrate(milliseconds);
}
}  // namespace Vibration
