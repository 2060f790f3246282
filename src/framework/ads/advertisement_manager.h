#pragma once
// Orvex::AdvertisementManager: the one entry point through which the game shows adverts.
//
// The game calls only the static operations. Each first looks for the live facade (Instance()) and
// answers false, or does nothing, when there is none, so a build or a scene without adverts plays
// on as if every advert had been refused. Nothing is ever raised to the caller.
//
// The facade itself is a component on the framework's managers object. This class holds the
// vocabulary, the single-instance rule and the static entry points; the mediation (pacing, the
// networks, no-ads) is the instance side, supplied by the concrete facade through the protected
// virtual operations. Results reach the callbacks on the main thread.

#include <functional>
#include <string>

#include "platform/component.h"

namespace Orvex {

enum class AdResult : int {
  Finished = 0,
  Skipped = 1,
  Failed = 2,
  NotReady = 3,
  Closed = 4,
  Rewarded = 5,
  Shown = 6,
};

enum class InterstitialKind : int {
  Static = 0,
  Video = 1,
  PauseZone = 2,
  WinZone = 3,
  LoseZone = 4,
  StartLevelZone = 5,
  OnNewGameZone = 6,
  OnMainMenu = 7,
  OnLevelUP = 8,
  Any = 9,
};

// The enumerator's name ("Rewarded"); "Unknown" for a value outside the enumeration.
const char* ToString(AdResult result);

using InterstitialCallback = std::function<void(AdResult result)>;
using RewardedAdCallback =
    std::function<void(AdResult result, const std::string& type, double amount)>;

class AdvertisementManager : public platform::Component {
 public:
  // The live facade, or null when none exists.
  static AdvertisementManager* Instance();

  static bool IsInterstitialReady();
  // The pacing rule for an interstitial at this level.
  static bool WillShowInterstitial(int currentLevel);
  // A paced interstitial; false (callback not called) when it is refused.
  static bool ShowInterstitial(int currentLevel, InterstitialCallback callback,
                               InterstitialKind kind);
  static bool IsRewardedVideoReady();
  // True when a network was asked to show a video; its results go to callback.
  static bool ShowRewardedVideo(RewardedAdCallback callback);

 protected:
  // The first facade takes the role; a later copy destroys its object.
  void Awake() override;
  void OnDestroy() override;

  // The mediation behind the static operations.
  virtual bool InterstitialReady() = 0;
  virtual bool WillShowInterstitialAt(int currentLevel) = 0;
  virtual bool ShowPacedInterstitial(int currentLevel, InterstitialCallback callback,
                                     InterstitialKind kind) = 0;
  virtual bool RewardedVideoReady() = 0;
  virtual bool ShowRewarded(RewardedAdCallback callback) = 0;
};

}  // namespace Orvex
