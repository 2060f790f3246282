/*
 * Decides which daily reward can be claimed and pays it out. CheckRewards reads the stored day and
 * time, asks EvaluateDailyStreak and leaves the result in availableReward and lastReward, which
 * the panel reads. ClaimPrize checks again, tells the subscribers, pays the coins, stores the
 * claim and checks once more. The preferences hold the lasting state; the fields are only as fresh
 * as the last check.
 */
#include "progress/daily_rewards.h"

#include "framework/analytics/analytics_manager.h"
#include "framework/core/message_manager.h"
#include "map/click_sound.h"
#include "map/map_scene.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/single_instance.h"
#include "progress/analytics_events.h"
#include "progress/date_text.h"
#include "progress/game_data.h"
#include "progress/progress_settings.h"

using platform::EnginePrefs;

DailyStreak EvaluateDailyStreak(platform::WallTime now, std::optional<platform::WallTime> lastTime,
                                int lastReward, size_t rewardCount) {
  if (!lastTime) return {1, 0};
  const auto elapsed = now - *lastTime;
  // A clock set back before the last claim is no day passed.
  if (elapsed < elapsed.zero()) return {0, lastReward};
  // Whole 24-hour spans, not calendar dates: after day 3 of 7, 30 hours give {4, 3} and 50 hours
  // give {1, 0}.
  const auto days = std::chrono::floor<std::chrono::days>(elapsed).count();
  if (days == 0) return {0, lastReward};
  // Keeps lastReward + 1 within the list: after day 7 of 7 the next day is 1 again.
  const bool onList = lastReward >= 0 && static_cast<size_t>(lastReward) < rewardCount;
  if (days == 1 && onList) return {lastReward + 1, lastReward};
  return {1, 0};  // a day missed, or the list finished: the streak starts again
}

DailyRewards::DailyRewards() : rewards(ProgressSettings::Instance().dailyRewards) {}

DailyRewards* DailyRewards::instance() {
  if (DailyRewards* live = Existing()) return live;
  return platform::GameObject::Create("DailyRewards")->AddComponent<DailyRewards>();
}

DailyRewards* DailyRewards::Existing() {
  return platform::SingleInstance<DailyRewards>::Get();
}

void DailyRewards::Awake() {
  platform::SingleInstance<DailyRewards>::Claim(this, /*keepAcrossScenes=*/true);
}

void DailyRewards::OnDestroy() {
  platform::SingleInstance<DailyRewards>::Release(this);
}

void DailyRewards::Subscribe(const void* owner, std::function<void(int)> onClaimPrize,
                             std::function<void(int)> onPrizeAlreadyClaimed) {
  // A second call by the same owner replaces its callbacks.
  subscribers_[owner] = {std::move(onClaimPrize), std::move(onPrizeAlreadyClaimed)};
}

void DailyRewards::Unsubscribe(const void* owner) {
  subscribers_.erase(owner);
}

bool DailyRewards::CheckRewards() {
  timer = platform::Time::Now() + advance_;
  lastReward = EnginePrefs::GetInt(LAST_REWARD, 0);
  lastRewardTime.reset();
  if (EnginePrefs::HasKey(LAST_REWARD_TIME)) {
    const std::string text = EnginePrefs::GetString(LAST_REWARD_TIME);
    lastRewardTime = ParseRoundTripDate(text);
    // Checks repeat, so the same unreadable text is logged once, not at every check.
    static std::string warned;
    if (!lastRewardTime && warned != text) {
      warned = text;
      platform::Log::Warning("the last daily reward time \"" + text + "\" of " + LAST_REWARD_TIME +
                             " cannot be read; counting it as no reward claimed yet");
    }
  }
  const DailyStreak streak = EvaluateDailyStreak(timer, lastRewardTime, lastReward, rewards.size());
  availableReward = streak.availableReward;
  // A broken streak sets this to 0 in memory only; the stored day stays until the next claim or
  // Reset.
  lastReward = streak.lastReward;
  return availableReward > 0;
}

void DailyRewards::ClaimPrize(int day) {
  // The fields may be from an earlier check, and this also sets timer, the time stored for the
  // claim.
  CheckRewards();
  // The size test matters for an empty list, where a new streak still offers day 1.
  if (day != availableReward || availableReward < 1 ||
      static_cast<size_t>(availableReward) > rewards.size()) {
    if (day >= 1 && day <= lastReward) {
      for (auto& [owner, subscriber] : subscribers_) {
        if (subscriber.onPrizeAlreadyClaimed) subscriber.onPrizeAlreadyClaimed(day);
      }
    }
    return;
  }
  // Copies: a callback may unsubscribe its owner.
  const auto subscribers = subscribers_;
  // The callbacks run before the payment and the store, so lastReward does not yet include this
  // day.
  for (const auto& [owner, subscriber] : subscribers) {
    if (subscriber.onClaimPrize) subscriber.onClaimPrize(day);
  }
  // The coins first: should the game stop between the two saves, the day is paid, not lost.
  if (GameData* data = GameData::instance()) {
    const int reward = rewards[static_cast<size_t>(day - 1)];
    data->playerCoin += reward;
    data->Save();
    Orvex::AnalyticsManager::TrackObtainedCoins(analytics_events::kCoinsDailyReward, reward);
  }
  EnginePrefs::SetInt(LAST_REWARD, day);
  EnginePrefs::SetString(LAST_REWARD_TIME, FormatRoundTripDate(timer));
  if (!EnginePrefs::Save()) platform::Log::Error("the daily reward claim could not be saved");
  click_sound::PlayCoinAdd();
  if (MapScene* map = MapScene::instance()) map->UpdateCoinAmountLabel();
  Orvex::MessageManager::main().PostNotification("UpdateUI");
  // Reads the new claim back, so availableReward drops to 0 and lastReward becomes the day just
  // claimed.
  CheckRewards();
}

void DailyRewards::Reset() {
  EnginePrefs::DeleteKey(LAST_REWARD_TIME);
  EnginePrefs::DeleteKey(LAST_REWARD);
  EnginePrefs::Save();
  lastRewardTime.reset();
  // availableReward keeps its old value here; callers run CheckRewards before they use it.
  lastReward = 0;
}

std::chrono::system_clock::duration DailyRewards::TimeUntilNextReward() const {
  if (!lastRewardTime) return {};
  // Reads the clock afresh instead of using timer, so a countdown moves between checks: 5 hours
  // after a claim it gives 19 hours.
  return *lastRewardTime + kDay - (platform::Time::Now() + advance_);
}

void DailyRewards::AdvanceClock(std::chrono::system_clock::duration by) {
  // Calls add up, and a claim made afterwards stores the advanced time.
  advance_ += by;
}
