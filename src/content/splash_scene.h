#pragma once
// The splash scene (number 0): the game's title over a plain backdrop, and the starter that
// moves on to the game scene. The build uses the starter with the loading screen.
namespace zg {
class Engine;
}

enum class SplashStarter {
    Timed,              // InitScene: 4 s, then the game scene at once
    WithLoadingScreen,  // SceneData: 3 s, then the game scene behind the loading screen
};

void build_splash_scene(zg::Engine& engine, SplashStarter starter = SplashStarter::WithLoadingScreen);
