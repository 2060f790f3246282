#pragma once
// The templates of the map and its popups, registered by resource path:
//   "Prefabs/MapScene/Loading Image"  the picture over the scene fade (a turning sweet, "Loading")
//   "Prefabs/MapScene/Level"          one level button of the map (UILevel)
//   "LevelPopup"                      the level popup (UILevelPopup)
//   "SettingsPopup"                   the map's settings popup: sound, music, notifications
//   "InLevelSettingsPopup"            the level screen's settings popup: map, replay, resume
//   "LifePopup"                       the lives popup (refill for Gems)
// Every popup carries the game's Popup component and closes with it.

#include <string>

namespace map_templates {

inline constexpr const char* kLoadingImage = "Prefabs/MapScene/Loading Image";
inline constexpr const char* kLevelButton = "Prefabs/MapScene/Level";
// A friend's avatar on the map (FriendsMapController).
inline constexpr const char* kFriendAvatar = "Person";
inline constexpr const char* kLevelPopup = "LevelPopup";
inline constexpr const char* kSettingsPopup = "SettingsPopup";
inline constexpr const char* kInLevelSettingsPopup = "InLevelSettingsPopup";
inline constexpr const char* kLifePopup = "LifePopup";
// Popups of other screens the map opens when they exist.
inline constexpr const char* kShopPopup = "ShopPopupMap";
inline constexpr const char* kFreeCoinsPopup = "FreeCoinsPopup";
inline constexpr const char* kLuckySpinPopup = "LuckySpinPopup";
inline constexpr const char* kGenericPricePopup = "GenericPricePopup";
inline constexpr const char* kDailyRewardsPopup = "DailyRewardsPopup";
inline constexpr const char* kBeginBoosterPopup[3] = {"BeginBooster1Popup", "BeginBooster2Popup",
                                                      "BeginBooster3Popup"};

// The scene the level popup's play fades to, and the map's own scene.
inline constexpr const char* kPlayScene = "Play";
inline constexpr const char* kMapScene = "Map";
inline constexpr float kFadeDuration = 1.0f;
inline constexpr const char* kFadeColor = "#3a1d4a";

void RegisterMapTemplates();

}  // namespace map_templates
