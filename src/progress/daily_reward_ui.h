#pragma once
// DailyRewardUI: one day's tile of the daily rewards panel: "Day n", its coins, and a background
// tinted for the claimable day and for days already claimed (which also show a tick).

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class DailyRewardUI : public platform::Component {
 public:
  platform::Ref<platform::Text> txtDay, txtReward;
  platform::Ref<platform::Image> imgBackground;
  platform::Ref<platform::GameObject> claimedMark;  // may be empty
  int day = 0;
  int reward = 0;
  bool isClaimed = false;
  bool isAvailable = false;
  platform::Color normalColor = platform::Color::White();
  platform::Color availableColor = platform::Color::FromHex("#ffe08a");
  platform::Color claimedColor = platform::Color::FromHex("#b8e6c4");

  void Refresh();
};
