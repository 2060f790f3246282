#pragma once
// UILevelPopup: the popup of one level, opened from the map. It shows the level's best stars, its
// cake, its target text and the three begin boosters (five extra moves, a rainbow, a bomb breaker)
// with their stock; a booster not yet unlocked for this level shows a lock with the level that
// unlocks it. Tapping an available booster with stock selects or unselects it for the next level;
// with no stock it opens the booster's purchase popup. Play fades to the play scene.
//
// A level whose file could not be loaded shows that instead of its target, and cannot be played.
//
// When the scores client sends requests (a server is set and consent was answered), the cake gives
// its place to the level's best scores (FBLeaderboard): rows of rank, name and score, filled from
// the client's "BackEndManager.BestScores" reply for this level. Without a server the popup is
// unchanged.

#include <string>
#include <vector>

#include "framework/core/message_manager.h"

#include "platform/component.h"
#include "platform/fwd.h"

class AnimatedButton;
class LevelLoader;
class FBTopPlayerUI;
class PopupOpener;
class SceneTransition;

class UILevelPopup : public platform::Component {
 public:
  static constexpr const char* kLoadFailedText = "This level could not be loaded.";

  platform::Ref<platform::Text> levelText;
  platform::Ref<platform::Image> star1, star2, star3;
  platform::Ref<platform::Image> cake;
  platform::Ref<platform::GameObject> tick1, tick2, tick3;
  platform::Ref<platform::GameObject> add1, add2, add3;
  platform::Ref<platform::Text> number1, number2, number3;
  platform::Ref<platform::GameObject> booster1, booster2, booster3;
  platform::Ref<platform::GameObject> locked1, locked2, locked3;
  platform::Ref<platform::Text> lockedText1, lockedText2, lockedText3;
  bool avaialbe1 = false, avaialbe2 = false, avaialbe3 = false;
  platform::Ref<PopupOpener> beginBooster1Popup, beginBooster2Popup, beginBooster3Popup;
  platform::Ref<platform::Text> targetText;
  platform::Ref<SceneTransition> transition;
  platform::Ref<platform::GameObject>
      FBLeaderboard;  // the best-scores panel; hidden without server
  std::vector<platform::Ref<FBTopPlayerUI>> topPlayers;  // its rows, best first
  platform::Ref<platform::Text> bestScoresStatus;        // "Loading", "No scores yet", ...
  platform::Ref<AnimatedButton> playButton;  // refused when the level could not be loaded

  // The level the popup shows.
  int level() const { return level_; }
  bool levelLoaded() const { return levelLoaded_; }

  void PlayButtonClick(AnimatedButton* animatedButton);
  void BeginBoosterClick(int booster);
  // Shows the stocks again (after a purchase popup closes).
  void RefreshBoosters();
  // The level's target text, with the points of its score goal on a second line when it has one.
  static void ShowTargetCaption(platform::Text& label, const LevelLoader& level);
  // The cake picture of a level's cake number.
  static std::string CakeSprite(int cakeNumber);

  // Text keys of the best scores' status line.
  static constexpr const char* kScoresLoadingKey = "level_popup.scores_loading";
  static constexpr const char* kNoScoresKey = "level_popup.no_scores";
  static constexpr const char* kScoresFailedKey = "level_popup.scores_failed";

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct Slot {
    platform::Ref<platform::GameObject>* tick;
    platform::Ref<platform::GameObject>* add;
    platform::Ref<platform::Text>* number;
    platform::Ref<platform::GameObject>* booster;
    platform::Ref<platform::GameObject>* locked;
    platform::Ref<platform::Text>* lockedText;
    bool* available;
    platform::Ref<PopupOpener>* popup;
  };
  Slot SlotOf(int booster);
  static int Stock(int booster);
  static int RequiredLevel(int booster);
  static bool* Selection(int booster);
  void ShowSlot(int booster);
  void RequestBestScores();
  void OnBestScores(Orvex::Message& message);
  void ShowScoresStatus(const char* key);

  int level_ = 0;
  bool levelLoaded_ = false;
  bool observingScores_ = false;
};
