#include "framework/Vibration.h"

namespace Vibration {
void Vibrate(zg::Engine&, int) {}
}  // namespace Vibration
