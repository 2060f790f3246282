#pragma once
// Orvex::RateManager: decides when to ask the player to rate the game, and asks.
//
// It counts launches and play time in the framework's preferences store and applies the triggers
// of its settings (launches, minutes played, or both). The store's native review flow asks where
// the platform has one; elsewhere (the desktop, old Amazon devices) the game's own dialog asks,
// with a rate button that opens the store page.
//
// Every attempt is recorded: one a run at most, and with the launch trigger on, the next only
// after as many launches again, so a player who never rates is not asked at every level end.
//
// The level-end popups only ask TryToShowRate and show an interstitial when it answers false.

#include <functional>
#include <string>

#include "framework/core/rate_settings.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

namespace Orvex {

using RateCallback = std::function<void(bool rated)>;

class RateManager : public platform::Component {
 public:
  // Keys of the framework's preferences store.
  static constexpr const char* kGameTimeKey = "RateManager::gameTime";
  static constexpr const char* kShowTimeKey = "RateManager::showTime";
  static constexpr const char* kRatedKey = "RateManager::rated";
  static constexpr const char* kLaunchesKey = "ORVEX_numAppLaunch";
  static constexpr const char* kLastAttemptKey = "RateManager::lastAttemptLaunch";

  // Set before the manager starts (start-up copies them from the framework settings).
  bool loadRateManager = true;
  RateSettings settings;
  std::string androidIcon;  // sprite path of the game's icon for the own dialog; may be empty

  // The live manager, or null when none exists.
  static RateManager* Instance();
  // True when a rating prompt was started; callback (may be empty) hears whether the player rated
  // (the own dialog only: the native flow does not say).
  static bool TryToShowRate(RateCallback callback = {});
  // The rate button's action: remembers the rating and opens the store page.
  static void ButtonRateAction(RateCallback callback = {});

  int numAppLaunch() const { return numAppLaunch_; }
  // Seconds played in every run so far, this one included.
  double PlayedSeconds() const;
  double showTime() const { return showTime_; }
  platform::GameObject* dialog() const { return dialog_.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // The request behind TryToShowRate (tests replace it).
  virtual bool ShowRateRequest(RateCallback callback);

 private:
  bool TriggersHold();
  bool AttemptAllowed() const;
  void RecordAttempt();
  void ShowOwnDialog();
  platform::Sequence OpenDialogWhenCanvasExists();
  void CloseDialog();
  void StartNativeReview();
  void RateAction();
  void SavePlayTime();
  double IntervalSeconds() const;

  double gameTime_ = 0;      // seconds played, saved part
  double runSavedUpTo_ = 0;  // unscaled time of this run up to which gameTime_ counts
  double showTime_ = 0;      // total play seconds at which the time trigger next holds
  int numAppLaunch_ = 0;
  bool rated_ = false;
  bool attemptedThisRun_ = false;
  RateCallback rateCallback_;
  platform::Ref<platform::GameObject> dialog_;
};

}  // namespace Orvex
