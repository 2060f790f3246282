/*
 * Copies one tile's plain fields into its labels, tint and tick; a changed field shows only after
 * the next Refresh.
 */
#include "progress/daily_reward_ui.h"

#include <string>

#include "framework/localization/localized_text.h"
#include "platform/game_object.h"
#include "platform/ui.h"

void DailyRewardUI::Refresh() {
  if (auto* label = txtDay.get()) {
    Orvex::LocalizedText::Set(*label, "daily.day", {std::to_string(day)});
  }
  if (auto* label = txtReward.get()) label->text = std::to_string(reward);
  if (auto* background = imgBackground.get()) {
    background->color = normalColor;
    if (isAvailable) background->color = availableColor;
    // Claimed is tested last and wins when both flags are set.
    if (isClaimed) background->color = claimedColor;
  }
  if (auto* mark = claimedMark.get()) mark->SetActive(isClaimed);
}
