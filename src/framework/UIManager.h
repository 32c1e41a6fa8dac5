#pragma once
// The canvases on-demand popups are placed under: UIManager for popups of the current scene,
// UIManagerDontDestroyOnload for those that outlive scene loads.
#include "framework/SingletonBehivour.h"

class UIManager : public SingletonBehivour<UIManager> {};

class UIManagerDontDestroyOnload : public SingletonBehivour<UIManagerDontDestroyOnload> {
public:
    // Takes the place of the base's duplicate check: it only marks its object persistent.
    void awake() override { game_object().dont_destroy_on_load(); }
};
