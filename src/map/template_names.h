#pragma once
// The names of the map's templates and popups, and of the scenes the map fades between. The map
// and the screens that open its popups need only these names; the templates themselves are put
// together by the app (app/map_templates.h).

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

}  // namespace map_templates
