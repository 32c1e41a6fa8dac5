#pragma once
// What the game gets when it is drawn (the window, or --headless --render): the sound device in
// place of the recording backend, and, in the window, the rewarded-video screen the player
// watches or closes in place of the headless one that ends at once.
namespace zg {

class Engine;

void install_drawn_services(Engine& engine, bool windowed);

}  // namespace zg
