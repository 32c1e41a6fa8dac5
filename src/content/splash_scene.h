#pragma once
// The splash scene (number 0): the game's title over a plain backdrop, the starter that moves on
// to the game scene (the build uses the one with the loading screen), and the long-lived
// services, each on its own root object:
//   AdsAdapter                     survives; initialises the ad network, then loads a video
//   NotificationControllerAndroid  survives; also holds NotificationAndroid (both reminder sets)
//   VantorRemote                   the analytics check; goes with the splash, analytics stays on
//   UIManagerDontDestroyOnload     survives; the canvas for popups that outlive scene loads
// Visiting the splash again keeps the first services (the duplicates remove themselves, and the
// popup canvas is not made twice) and hands the start-up over to the new starter.
namespace zg {
class Engine;
}
struct GameData;

enum class SplashStarter {
    Timed,              // InitScene: 4 s, then the game scene at once
    WithLoadingScreen,  // SceneData: 3 s, then the game scene behind the loading screen
};

inline constexpr int kPersistentPopupSortOrder = 80;

void build_splash_scene(zg::Engine& engine, const GameData& data,
                        SplashStarter starter = SplashStarter::WithLoadingScreen);
