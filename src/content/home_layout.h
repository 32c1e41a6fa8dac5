#pragma once
// Names and measures of the home screen layout, shared by its builder and its tests.
#include "platform/math.h"

namespace home_layout {
inline constexpr const char* kCanvas = "Canvas";
inline constexpr zg::Vec2 kReferenceResolution{1080.0f, 1920.0f};
inline constexpr zg::Vec2 kPanelSize{380.0f, 110.0f};
inline constexpr float kPanelMargin = 40.0f;
inline constexpr zg::Vec2 kIconSize{96.0f, 96.0f};
inline constexpr zg::Vec2 kBannerSize{820.0f, 130.0f};
inline constexpr float kBannerHeightFromTop = 560.0f;
// The home screen's popups: over the home screen and the runner's screens (a popup that opens
// at start, as the coins for the time away, shows over the run's ready screen).
inline constexpr int kHomePopupsSortOrder = 50;
inline constexpr int kPopupSortOrder = 60;   // UIManager: popups over the home screen
inline constexpr int kNoticeSortOrder = 90;  // notices, over every popup and control
inline constexpr int kLoadingCoverSortOrder = 100;
}  // namespace home_layout
