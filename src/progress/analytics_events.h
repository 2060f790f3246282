#pragma once
// The game's own analytics vocabulary, beside the facade's operations: the level events sent by
// name, the origins of obtained coins and the screen names. tools/analytics/summary.py reads these
// names from the event log.
//
// Other modules report obtained coins on the bus, so they need no link to the facade:
//   PostNotification("AnalyticsManager.TrackObtainedCoins", this,
//                    {{"origin", std::string("Wheel")}, {"coins", 30}})

#include <optional>
#include <string_view>

namespace analytics_events {

// Sent with {"level", "moves"} when a level's board is ready, and {"level", "score"} when the
// level is lost. A won level is the facade's progression event ("Level_Completed").
inline constexpr const char* kLevelStarted = "Level_Start";
inline constexpr const char* kLevelFailed = "Level_Failed";

// Where obtained coins came from.
inline constexpr const char* kCoinsLevelWin = "LevelWin";
inline constexpr const char* kCoinsVideo = "Video";
inline constexpr const char* kCoinsWheel = "Wheel";
inline constexpr const char* kCoinsDailyReward = "DailyReward";
inline constexpr const char* kCoinsPurchase = "Purchase";

inline constexpr const char* kScreenMap = "Map";
inline constexpr const char* kScreenPlay = "Play";

// The screen a popup template is, for the popups that are screens of their own (shop, lucky
// wheel, daily rewards, settings); nothing for the others.
std::optional<std::string_view> ScreenOfPopup(std::string_view templatePath);

}  // namespace analytics_events
