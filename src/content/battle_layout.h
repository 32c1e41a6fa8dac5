#pragma once
// Measures of the battle board (world units; +Z towards the enemy, +Y up) and of its screen
// panel (canvas units of the 1080 x 1920 reference, origin at the anchor, y up).
#include "platform/math.h"

namespace battle_layout {

// The ally half: 5 columns x 3 rows of cells. Cell k stands in row k / 5 and column k % 5;
// row 0 is the front row (nearest the enemy), columns run left to right:
//     front   0  1  2  3  4
//     middle  5  6  7  8  9
//     back   10 11 12 13 14
// Cell 2 (front centre) takes a new player's first unit and cell 1 beside it the first ranged
// purchase; the second level's melee purchase goes to cell 11 and the move lesson points from
// cell 2 to cell 12, two rows back.
inline constexpr int kColumns = 5;
inline constexpr int kRows = 3;
inline constexpr float kCellPitch = 2.0f;  // centre to centre
inline constexpr float kCellSize = 1.9f;   // the highlight; the tile inside it is smaller
inline constexpr float kCellHeight = 0.06f;
inline constexpr float kFrontRowZ = -1.5f;  // z of row 0; later rows step back by the pitch
inline constexpr int kMoveLessonTo = 12;
inline constexpr int kMergeLessonFrom = 11;

// The enemy half: slots in rows from the front, each row filled from the centre outwards, so a
// small army stands in the middle of the board. Packed a little closer than the ally cells, so
// that a full army's back row stands below the level title and its outer columns clear of the
// side buttons in the board pose.
inline constexpr float kEnemyFrontZ = 1.7f;
inline constexpr float kEnemyRowPitch = 1.25f;
inline constexpr float kEnemyColumnX[] = {0.0f, -1.4f, 1.4f, -2.75f, 2.75f};

// The ground the drag ray lands on, centred on the board.
inline constexpr zg::Vec3 kGroundSize{40.0f, 0.1f, 60.0f};

// The camera's board pose: all fifteen cells and the enemy army in view on a portrait screen.
inline constexpr zg::Vec3 kBoardCameraPosition{0.0f, 14.0f, -12.5f};
inline constexpr zg::Vec3 kBoardCameraEuler{55.0f, 0.0f, 0.0f};
inline constexpr float kCameraFieldOfView = 60.0f;

// Map props stand behind the enemy army and along its sides, where the board pose shows them.
inline constexpr float kPropsNearZ = 8.0f;
inline constexpr float kPropsFarZ = 16.0f;
inline constexpr float kPropsSideX = 5.6f;  // props beside the enemy rows stand beyond this
// The reward chest and the gift stand at the two ends of the line between the halves.
inline constexpr zg::Vec3 kRewardPosition{-4.7f, 0.35f, 0.6f};
inline constexpr zg::Vec3 kGiftPosition{4.7f, 0.35f, 0.6f};

inline constexpr int kMapCount = 11;
inline constexpr int kBonusDecorationCount = 3;
inline constexpr int kLevelMarkCount = 9;
inline constexpr int kMapProgressMarks = 5;  // after the bar's first child, the bar itself
// The level numbers that open the map marks: the next maps' locks, then the last map's star,
// which is also where the bar is full.
inline constexpr int32_t kMapMarkLevels[kMapProgressMarks] = {7, 13, 20, 26, 33};
inline constexpr zg::Vec2 kMapBarSize{520.0f, 24.0f};

// Screen panel.
inline constexpr zg::Vec2 kBuyButtonSize{330.0f, 190.0f};
inline constexpr zg::Vec2 kBundleButtonSize{250.0f, 120.0f};
inline constexpr zg::Vec2 kStartButtonSize{330.0f, 170.0f};
inline constexpr float kBuyRowY = 150.0f;  // above the bottom edge, to the buttons' centres
inline constexpr float kBundleRowY = 340.0f;
inline constexpr float kBuyColumnX = 350.0f;  // either side of the centre
inline constexpr zg::Vec2 kMarkSize{44.0f, 44.0f};
inline constexpr float kMarkPitch = 56.0f;
inline constexpr float kLevelCaptionFromTop = 170.0f;
inline constexpr float kLevelMarksFromTop = 255.0f;
inline constexpr float kMapProgressFromTop = 310.0f;
inline constexpr zg::Vec2 kHandSize{110.0f, 110.0f};

}  // namespace battle_layout
