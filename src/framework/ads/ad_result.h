#pragma once
// The advert result vocabulary shared by the facade, the adapters and the game.

#include <functional>
#include <string>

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

}  // namespace Orvex
