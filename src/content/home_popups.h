#pragma once
// Builders of the popups the home controller holds, each filling the home screen's popup layer,
// inactive until shown. Every button is named after what it does and calls its popup's operation.
struct GameData;
class WinPopup;
class NewLevelPopup;
class LuckyBoxPopup;
class DeletePopup;
class RatingPopup;
class DailyReward;
class LuckyWheelPopup;
class OfflineEarningPopup;
class GiftPopup;
class Only1TimePopup;
struct RewardsContent;
class SummonPopup;
class DictionaryPopup;
class SettingPopup;
class BonusLevelPopup;
namespace zg {
class GameObject;
}

namespace home_popups {

// The multipliers of the result popup's bonus boxes, left to right: the best in the middle, so
// a tap in the middle of the sweep pays most.
inline constexpr int kBonusBoxes[] = {2, 3, 5, 3, 2};
inline constexpr float kBonusSweepSeconds = 1.6f;
inline constexpr int kStartNextY = -540;
inline constexpr int kEndNextY = -360;
inline constexpr int kLuckyChests = 3;

WinPopup* build_win_popup(zg::GameObject& layer, const GameData& data);
NewLevelPopup* build_new_level_popup(zg::GameObject& layer, const GameData& data);
LuckyBoxPopup* build_lucky_box_popup(zg::GameObject& layer);
DeletePopup* build_delete_popup(zg::GameObject& layer, const GameData& data);
RatingPopup* build_rating_popup(zg::GameObject& layer);
DailyReward* build_daily_reward_popup(zg::GameObject& layer, const RewardsContent& content);
LuckyWheelPopup* build_lucky_wheel_popup(zg::GameObject& layer, const RewardsContent& content);
OfflineEarningPopup* build_offline_earning_popup(zg::GameObject& layer);
GiftPopup* build_gift_popup(zg::GameObject& layer, const RewardsContent& content);
Only1TimePopup* build_one_time_offer_popup(zg::GameObject& layer, const RewardsContent& content);
// The summon shop, the unit dictionary, the settings and the bonus-level offer.
SummonPopup* build_summon_popup(zg::GameObject& layer, const GameData& data);
DictionaryPopup* build_dictionary_popup(zg::GameObject& layer, const GameData& data);
SettingPopup* build_setting_popup(zg::GameObject& layer);
BonusLevelPopup* build_bonus_level_popup(zg::GameObject& layer);

}  // namespace home_popups
