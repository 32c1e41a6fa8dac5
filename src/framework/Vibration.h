#pragma once
// Device feedback. The game asks for a short buzz when an ally takes damage.
namespace zg {
class Engine;
}

namespace Vibration {
inline constexpr int kHitMilliseconds = 100;
// Vibrates for `milliseconds` when the vibrate setting is on (it always is).
void Vibrate(zg::Engine& engine, int milliseconds);
}  // namespace Vibration
