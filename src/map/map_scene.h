#pragma once
// MapScene: the map between levels. It shows the coin balance and the star total, scrolls the long
// path of level buttons to the current level (smoothly on the first map of a run, straight to the
// played level afterwards), shows the button that scrolls back to the current level while that
// level is off screen, opens the level popup by itself when the last level asked for it
// (Configure::autoPopup) or else, once a day, the daily rewards while one can be claimed, and
// handles the back key. Its button actions open the map's popups.

#include "platform/component.h"
#include "platform/fwd.h"

class MapScrollView;
class PopupOpener;

class MapScene : public platform::Component {
 public:
  static constexpr const char* kLevelPopupName = "LevelPopup(Clone)";
  static constexpr const char* kShopPopupName = "ShopPopupMap(Clone)";
  static constexpr const char* kLifePopupName = "LifePopup(Clone)";
  static constexpr const char* kLuckySpinPopupName = "LuckySpinPopup(Clone)";
  static constexpr const char* kDailyRewardsPopupName = "DailyRewardsPopup(Clone)";
  static constexpr float kDailyRewardsDelay = 1.0f;    // seconds after the map starts
  static constexpr float kFoundTargetJumpAbove = 150;  // canvas units above mid-screen

  platform::Ref<PopupOpener> levelPopup, shopPopup, lifePopup, settingPopup, freeCoinsPopup,
      luckySpinPopup, genericPricePopup, dailyRewardsPopup;
  platform::Ref<platform::Text> coinText, starText;
  platform::Ref<platform::GameObject> foundTarget;
  platform::Ref<platform::GameObject> levels;  // child n is the button of level n
  platform::Ref<platform::GameObject> scrollContent;
  platform::Ref<MapScrollView> scrollView;  // may be empty: the content is then placed directly
  float canvasHeight = 1280;

  // True when the process starts; the first map start clears it.
  static inline bool isFirstLaunch = true;

  static MapScene* instance();

  // [SECTION] Button actions.
  void CoinButtonClick();
  void LifeButtonClick();
  void LuckySpinButtonClick();
  void SettingsButtonClick();
  void FreeCoinsButtonClick();
  void DailyRewardsButtonClick();
  void ShowGenericPrice();
  void FoundTargetButtonClick();
  void FoundTargetButtonClick2();
  void UpdateCoinAmountLabel();
  void ButtonClickAudio();

  // The local position of the first CURRENT level button; zero when there is none.
  platform::Vec3 TargetPosition() const;
  // The local y of the current level's button (from the opened level while the buttons have not
  // started yet).
  float CurrentLevelY() const;
  // The scroll offset that centres the current level.
  float CurrentLevelOffset() const;
  // The star total label's text: the stars of levels 1 .. opened level, "/", opened level x 3.
  static std::string StarTotalText();

  // Moves the content linearly to the target over one second of fixed steps (stops if the player
  // scrolls meanwhile).
  platform::Sequence SmoothScroll(platform::Vec3 target);
  bool scrolling() const { return scrolling_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The local y of child level of the level container; 0 when there is none.
  float LevelChildY(int level) const;
  platform::Sequence GoToLevel();
  platform::Sequence AutoPopup();
  // Opens the daily rewards once per day while a day can be claimed.
  platform::Sequence AutoDailyRewards();
  void PlaceContent(float y);
  float ContentY() const;
  void UpdateFoundTarget();
  void HandleBackKey();

  bool scrolling_ = false;
  int scrollGeneration_ = 0;
};
