#pragma once
// Device feedback. The game asks for a short buzz when an ally takes damage, but the request is
// timed and never reaches the vibrator: the game as designed does not vibrate. The call is kept
// so a later decision to buzz is one line here.
namespace zg {
class Engine;
}

namespace Vibration {
inline constexpr int kHitMilliseconds = 100;
// The hit's vibration request: does nothing (see above).
void Vibrate(zg::Engine& engine, int milliseconds);
}  // namespace Vibration
