#pragma once
// Device feedback. An ally taking damage asks for a short buzz; it reaches the vibrator only
// while the player's vibration switch (the settings) is on.
namespace zg {
class Engine;
}

namespace Vibration {
inline constexpr int kHitMilliseconds = 100;
// Buzzes for `milliseconds` when the vibration switch is on; nothing otherwise.
void Vibrate(zg::Engine& engine, int milliseconds);
}  // namespace Vibration
