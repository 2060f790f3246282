#pragma once
// The templates of the map's reward screens, registered by resource path:
//   "LuckySpinPopup"             the lucky wheel (FortuneWheelManager)
//   "SprinPricePopup"            the prize popup after a turn, with the video to win it again
//   "DailyRewardsPopup"          the daily rewards panel (DailyRewardsInterface)
//   "Prefabs/DailyRewards/Day"   one day's tile of that panel (DailyRewardUI)

#include "map/template_names.h"

namespace reward_templates {

inline constexpr const char* kLuckySpinPopup = map_templates::kLuckySpinPopup;
inline constexpr const char* kSpinPricePopup = "SprinPricePopup";
inline constexpr const char* kDailyRewardsPopup = map_templates::kDailyRewardsPopup;
inline constexpr const char* kDailyRewardTile = "Prefabs/DailyRewards/Day";

// Where the wheel's prize labels sit, from the centre, and the wheel's size on screen.
inline constexpr float kWheelSize = 560;
inline constexpr float kPrizeLabelRadius = 150;

void RegisterRewardTemplates();

}  // namespace reward_templates
