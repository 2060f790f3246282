/*
 * Draws the state of DailyRewards as tiles, a claim button and a countdown, and passes the clicks
 * back to it. Start checks the rewards, subscribes for the claim message and builds the panel;
 * OnDestroy unsubscribes. UpdateUI only reads the fields of the last check, so handlers that
 * change the streak or the clock must have it checked first. Update keeps the countdown running
 * and rebuilds the panel when it ends.
 */
#include "progress/daily_rewards_interface.h"

#include "framework/localization/localized_text.h"
#include "map/click_sound.h"
#include "platform/game_object.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "progress/daily_reward_ui.h"
#include "progress/daily_rewards.h"
#include "progress/date_text.h"

using platform::GameObject;

namespace {

// Tiles in rows of three, the last row centred.
platform::Vec2 TilePlace(size_t index, size_t count) {
  constexpr float kColumnStep = 190, kRowStep = 228;
  constexpr size_t kPerRow = 3;
  const size_t row = index / kPerRow;
  // index must be below count, or this unsigned subtraction could wrap around.
  const size_t inRow = std::min(kPerRow, count - row * kPerRow);
  // Columns are offsets from the middle: with 5 tiles, index 3 is in a row of two and lands at x
  // -95, y -228, and index 4 at x 95.
  const float column = static_cast<float>(index % kPerRow) - static_cast<float>(inRow - 1) / 2;
  return {column * kColumnStep, -static_cast<float>(row) * kRowStep};
}

}  // namespace

void DailyRewardsInterface::ShowReturnIn(platform::Text& label,
                                         std::chrono::system_clock::duration remaining) {
  Orvex::LocalizedText::Set(label, "daily.return_in", {CountdownText(remaining)});
}

void DailyRewardsInterface::Start() {
  DailyRewards* rewards = DailyRewards::instance();
  rewards->CheckRewards();
  // The callback holds a Ref, not a bare pointer: ClaimPrize calls copies of the subscriptions, so
  // one can still run after its panel has unsubscribed.
  platform::Ref<DailyRewardsInterface> self = this;
  rewards->Subscribe(this,
                     [self](int day) {
                       if (auto* panel = self.get()) panel->OnClaimPrize(day);
                     },
                     {});
  if (GameObject* controls = testControls.get()) {
    controls->SetActive(platform::Device::IsDevelopmentBuild());
  }
  if (GameObject* message = panelReward.get()) message->SetActive(false);
  UpdateUI();
}

void DailyRewardsInterface::OnDestroy() {
  // Existing, not instance, so that closing down does not create a new DailyRewards.
  if (DailyRewards* rewards = DailyRewards::Existing()) {
    rewards->Unsubscribe(this);
  }
}

void DailyRewardsInterface::UpdateUI() {
  DailyRewards* rewards = DailyRewards::instance();
  GameObject* group = dailyRewardsGroup.get();
  bool anyAvailable = false;
  if (group) {
    // The tiles are rebuilt from nothing each time, so no tile keeps the state of an earlier
    // check.
    for (const auto& child : group->children()) GameObject::Destroy(child.get());
    const size_t count = rewards->rewards.size();
    for (size_t i = 0; i < count; ++i) {
      GameObject* tile = platform::Resources::Instantiate(dailyRewardTemplate, group);
      if (!tile) break;
      tile->transform().localScale = platform::Vec3::One();
      if (auto* rect = tile->GetComponent<platform::RectTransform>()) {
        rect->SetAnchoredPosition(TilePlace(i, count));
      }
      auto* ui = tile->GetComponent<DailyRewardUI>();
      if (!ui) continue;
      const int day = static_cast<int>(i) + 1;
      ui->day = day;
      ui->reward = rewards->rewards[i];
      // Days count from 1. After day 2 of a running streak, tiles 1 and 2 are claimed and 3 may be
      // available; a restarted streak has lastReward 0 and no claimed tile.
      ui->isAvailable = day == rewards->availableReward;
      ui->isClaimed = day <= rewards->lastReward;
      anyAvailable = anyAvailable || ui->isAvailable;
      ui->Refresh();
    }
  } else {
    anyAvailable = rewards->availableReward > 0;
  }
  if (GameObject* claim = btnClaim.get()) claim->SetActive(anyAvailable);
  if (auto* due = txtTimeDue.get()) {
    // The countdown takes the place of the claim button, and Update uses its active state to tell
    // whether there is anything to count.
    due->gameObject()->SetActive(!anyAvailable);
    ShowReturnIn(*due, rewards->TimeUntilNextReward());
  }
}

void DailyRewardsInterface::Update() {
  platform::Text* due = txtTimeDue.get();
  if (!due || !due->gameObject()->activeSelf()) return;
  DailyRewards* rewards = DailyRewards::instance();
  const auto remaining = rewards->TimeUntilNextReward();
  // Zero counts as due: at exactly 24 hours the streak rule already sees one whole day. The check
  // must come before UpdateUI, which then hides the countdown and so stops this branch from
  // repeating.
  if (remaining <= remaining.zero()) {
    rewards->CheckRewards();
    UpdateUI();
    return;
  }
  ShowReturnIn(*due, remaining);
}

void DailyRewardsInterface::OnClaimClick() {
  DailyRewards* rewards = DailyRewards::instance();
  // When no day is available this passes 0, which ClaimPrize ignores.
  rewards->ClaimPrize(rewards->availableReward);
  // OnClaimPrize has run inside ClaimPrize, before the new state was stored, so the tiles are
  // redrawn only now.
  UpdateUI();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  DailyRewards* rewards = DailyRewards::instance();
  if (GameObject* message = panelReward.get()) message->SetActive(true);
  if (auto* label = txtReward.get()) {
    Orvex::LocalizedText::Set(*label, "daily.you_got",
                              {std::to_string(rewards->rewards[static_cast<size_t>(day - 1)])});
  }
}

void DailyRewardsInterface::OnCloseRewardsClick() {
  if (GameObject* message = panelReward.get()) message->SetActive(false);
}

void DailyRewardsInterface::OnResetClick() {
  if (!platform::Device::IsDevelopmentBuild()) return;
  DailyRewards* rewards = DailyRewards::instance();
  rewards->Reset();
  // With both keys gone this finds day 1 claimable; Reset alone does not update availableReward.
  rewards->CheckRewards();
  UpdateUI();
}

void DailyRewardsInterface::OnAdvanceDayClick() {
  if (!platform::Device::IsDevelopmentBuild()) return;
  DailyRewards* rewards = DailyRewards::instance();
  // One step after a claim makes the next day claimable; a second step without claiming passes 48
  // hours and restarts the streak at day 1.
  rewards->AdvanceClock(DailyRewards::kDay);
  rewards->CheckRewards();
  UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHourClick() {
  if (!platform::Device::IsDevelopmentBuild()) return;
  DailyRewards* rewards = DailyRewards::instance();
  rewards->AdvanceClock(std::chrono::hours(1));
  rewards->CheckRewards();
  UpdateUI();
}

void DailyRewardsInterface::ButtonClickAudio() {
  click_sound::Play();
}
