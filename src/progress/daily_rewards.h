#pragma once
// DailyRewards: the streak of daily coin rewards. Claiming day n pays entry n of the reward list;
// coming back 24 to 48 hours after the last claim makes day n + 1 claimable; later, or after the
// last day of the list, the streak restarts at day 1. Kept in the engine preferences "LastReward"
// (the last claimed day) and "LastRewardTime" (its time, round-trip text in UTC).
//
// The clock is the wall clock, read at every check, so a game left in the background and resumed
// the next day sees the new day at once. A clock set back before the last claim makes nothing
// claimable (it does not count as a day passed). A stored time that cannot be read counts as no
// claim yet (with a warning in the log); a stored day beyond the list restarts the streak.
//
// One process-wide instance, kept across scenes; instance() creates a hidden one when none exists.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/component.h"
#include "progress/progress_keys.h"

// What a check finds: the day claimable now (0 for none) and the last claimed day (0 for none).
struct DailyStreak {
  int availableReward = 0;
  int lastReward = 0;
};

// The rule of the streak on its own: now, the last claim (nothing when none or unreadable), the
// stored last day and the length of the reward list.
DailyStreak EvaluateDailyStreak(platform::WallTime now, std::optional<platform::WallTime> lastTime,
                                int lastReward, size_t rewardCount);

class DailyRewards : public platform::Component {
 public:
  static constexpr const char* LAST_REWARD_TIME = EngineKeys::LastRewardTime;
  static constexpr const char* LAST_REWARD = EngineKeys::LastReward;
  static constexpr auto kDay = std::chrono::hours(24);

  std::vector<int> rewards;    // coins of day 1, 2, ... (from the progress settings)
  platform::WallTime timer{};  // the clock of the last check
  std::optional<platform::WallTime> lastRewardTime;  // nothing before the first claim
  int availableReward = 0;
  int lastReward = 0;

  DailyRewards();
  static DailyRewards* instance();
  // The live instance; null when there is none (never creates one).
  static DailyRewards* Existing();

  // Subscriptions to the claim callbacks (the day claimed / the day asked again), by owner.
  void Subscribe(const void* owner, std::function<void(int)> onClaimPrize,
                 std::function<void(int)> onPrizeAlreadyClaimed);
  void Unsubscribe(const void* owner);

  // Recomputes availableReward from the wall clock; true when a day can be claimed.
  bool CheckRewards();
  // Claims a day: pays it when it is the claimable one (and saves the record and the preferences),
  // otherwise reports it as already claimed when it is not above the last claimed day.
  void ClaimPrize(int day);
  // Forgets the streak: deletes both preference keys.
  void Reset();

  // The time until the next day can be claimed (zero or less when one can).
  std::chrono::system_clock::duration TimeUntilNextReward() const;
  // Test controls of development builds: move the logic's clock ahead.
  void AdvanceClock(std::chrono::system_clock::duration by);
  std::chrono::system_clock::duration clockAdvance() const { return advance_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Subscriber {
    std::function<void(int)> onClaimPrize, onPrizeAlreadyClaimed;
  };
  std::map<const void*, Subscriber> subscribers_;
  std::chrono::system_clock::duration advance_{};
};
