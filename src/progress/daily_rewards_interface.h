#pragma once
// DailyRewardsInterface: the daily rewards panel. A tile per day of the reward list (claimed days
// ticked, the claimable one highlighted), the claim button while a day can be claimed, otherwise
// "Return in HH:MM:SS to claim your reward"; after a claim, "You got n coins!". In development
// builds the test controls (reset, one day / one hour ahead) are shown.

#include <chrono>
#include <string>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"

class DailyRewardsInterface : public platform::Component {
 public:
  std::string dailyRewardTemplate;  // resource path of the tile template (DailyRewardUI)
  platform::Ref<platform::GameObject> panelReward;  // the claim message
  platform::Ref<platform::Text> txtReward;
  platform::Ref<platform::GameObject> btnClaim;
  platform::Ref<platform::Text> txtTimeDue;
  platform::Ref<platform::GameObject> dailyRewardsGroup;  // the grid of tiles
  platform::Ref<platform::GameObject> testControls;       // shown in development builds only

  void OnClaimClick();
  void OnCloseRewardsClick();
  void OnResetClick();
  void OnAdvanceDayClick();
  void OnAdvanceHourClick();
  void ButtonClickAudio();

  // "Return in HH:MM:SS to claim your reward" for a remaining time (total hours).
  static void ShowReturnIn(platform::Text& label, std::chrono::system_clock::duration remaining);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnClaimPrize(int day);
  void UpdateUI();
};
