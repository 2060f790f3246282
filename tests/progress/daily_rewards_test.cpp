// The daily reward streak: which day a return after so many hours offers, claiming once, what is
// stored and kept across a restart, damaged stored dates, and the panel's countdown and controls.

#include <gtest/gtest.h>

#include "map/map_test_support.h"
#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "progress/daily_rewards.h"
#include "progress/daily_rewards_interface.h"
#include "progress/date_text.h"
#include "progress/progress_keys.h"

using namespace platform;
using std::chrono::hours;

namespace {

// One return to the game and the streak expected for it. An available day of 0 means nothing can
// be claimed now, and last is the claimed day after evaluation, which goes back to 0 when the
// streak starts over.
struct StreakCase {
  const char* what;
  const char* stored;  // "LastRewardTime"; empty: none
  int lastReward;
  int hoursLater;  // from 2026-01-01 09:00 UTC
  int available, last;
};

// Moments are counted from the same instant as the cases' stored dates, so the argument is the
// number of hours since the claim. A negative argument stands for a clock set back.
WallTime At(int hoursAfterStart) {
  return *ParseRoundTripDate("2026-01-01T09:00:00.0000000Z") + hours(hoursAfterStart);
}

// Under 24 hours nothing is due, from 24 to under 48 the next day is, and from 48 on the streak
// restarts at day 1. A negative difference counts as the same day. Zones are applied first: 11:00
// at +02:00 is 09:00 UTC, so 24 hours later is exactly the next day.
TEST(DailyStreak, DayOnReturnAfterSoManyHours) {
  const char* z = "2026-01-01T09:00:00.0000000Z";
  const StreakCase cases[] = {
      {"first start", "", 0, 0, 1, 0},
      {"23 h: still today's", z, 3, 23, 0, 3},
      {"24 h: the next day", z, 3, 24, 4, 3},
      {"47 h: still the next day", z, 3, 47, 4, 3},
      {"48 h: a day missed", z, 3, 48, 1, 0},
      {"49 h: a day missed", z, 3, 49, 1, 0},
      {"clock set back an hour", z, 3, -1, 0, 3},
      {"clock set back 30 h", z, 3, -30, 0, 3},
      {"stored at +02:00, 24 h later in UTC", "2026-01-01T11:00:00.0000000+02:00", 3, 24, 4, 3},
      {"stored at -05:00, 23 h later in UTC", "2026-01-01T04:00:00.0000000-05:00", 3, 23, 0, 3},
      {"the list finished", z, 7, 30, 1, 0},
      {"a stored day beyond a shorter list", z, 9, 30, 1, 0},
  };
  for (const StreakCase& c : cases) {
    std::optional<WallTime> last;
    // An empty text leaves the optional unset, which is how a player who never claimed is passed
    // on.
    if (*c.stored) {
      last = ParseRoundTripDate(c.stored);
      ASSERT_TRUE(last) << c.what;
    }
    // The list has 7 days. After day 7 there is no day 8, so 30 hours later day 1 is offered
    // again; a stored day 9 ends the same way.
    const DailyStreak streak = EvaluateDailyStreak(At(c.hoursLater), last, c.lastReward, 7);
    EXPECT_EQ(streak.availableReward, c.available) << c.what;
    EXPECT_EQ(streak.lastReward, c.last) << c.what;
  }
}

TEST(DailyStreak, RoundTripDateKeepsSevenDigitsAndTheZone) {
  // 1234567 microseconds are 1.234567 s, so the seventh digit of the fraction is written as a 0.
  const WallTime time = At(0) + std::chrono::microseconds(1234567);
  const std::string text = FormatRoundTripDate(time);
  EXPECT_EQ(text, "2026-01-01T09:00:01.2345670Z");
  EXPECT_EQ(ParseRoundTripDate(text), time);
  // Refused here are a month 13, eight fraction digits, a space in place of the T, a zone with a
  // one-digit hour, and the year 1, which ParseDateText accepts.
  for (const char* bad : {"", "yesterday", "2026-13-01T09:00:00.0000000Z",
                          "2026-01-01T09:00:00.00000001Z", "2026-01-01 09:00:00Z",
                          "2026-01-01T09:00:00.0000000+2:00", "0001-01-01T00:00:00.0000000Z"}) {
    EXPECT_FALSE(ParseRoundTripDate(bad)) << bad;
  }
}

class DailyRewardsTest : public ::testing::Test, public map_test::MapFixture {
 protected:
  DailyRewards& Rewards() { return *DailyRewards::instance(); }
  static int Coins() { return GameData::instance()->GetPlayerCoin(); }
};

TEST_F(DailyRewardsTest, ClaimPaysOnceAndIsKeptAcrossARestart) {
  Seed(1, {}, 100);
  EnginePrefs::SetInt(EngineKeys::sound_on, 1);
  int claimed = 0, again = 0;
  // The first callback counts paid claims, the second counts attempts on a reward that was already
  // claimed.
  Rewards().Subscribe(
      this, [&](int) { ++claimed; }, [&](int) { ++again; });
  ASSERT_TRUE(Rewards().CheckRewards());
  EXPECT_EQ(Rewards().availableReward, 1);
  // Days count from 1 and the list from 0, so day 1 pays rewards[0].
  Rewards().ClaimPrize(1);
  EXPECT_EQ(Coins(), 100 + Rewards().rewards[0]);
  Rewards().ClaimPrize(1);
  EXPECT_EQ(Coins(), 100 + Rewards().rewards[0]) << "never paid twice";
  EXPECT_EQ(claimed, 1);
  EXPECT_EQ(again, 1);
  EXPECT_TRUE(app.SoundPlayed("coinAdd")) << "the coin-add sound";
  // The callbacks refer to locals of this test, so they are removed before it returns; the claim
  // of day 2 below is not counted.
  Rewards().Unsubscribe(this);

  // What was stored is on disk at once: a restart of the store reads it back.
  EnginePrefs::Reload();
  EXPECT_EQ(EnginePrefs::GetInt(EngineKeys::LastReward), 1);
  EXPECT_EQ(EnginePrefs::GetString(EngineKeys::LastRewardTime), FormatRoundTripDate(Time::Now()));
  EXPECT_FALSE(Rewards().CheckRewards());

  // The wall clock is read at every check: a day later day 2 is there without a new panel.
  Time::SetClockOffset(hours(25));
  ASSERT_TRUE(Rewards().CheckRewards());
  EXPECT_EQ(Rewards().availableReward, 2);
  Rewards().ClaimPrize(2);
  EXPECT_EQ(Coins(), 100 + Rewards().rewards[0] + Rewards().rewards[1]);
}

TEST_F(DailyRewardsTest, NothingClaimableClaimsNothing) {
  Seed(1, {}, 100);
  Rewards().ClaimPrize(1);
  // The balance is read after the claim of day 1, so the check covers just the three calls that
  // follow: no day, tomorrow's day and a day beyond the list.
  const int coins = Coins();
  Rewards().ClaimPrize(0);
  Rewards().ClaimPrize(2);
  Rewards().ClaimPrize(99);
  EXPECT_EQ(Coins(), coins);
}

TEST_F(DailyRewardsTest, UnreadableStoredDateCountsAsNoClaimYet) {
  Seed(1, {}, 100);
  // This date is not in the round-trip format. The stored day 4 must not survive it, since without
  // a date nobody can tell whether the streak still holds.
  EnginePrefs::SetString(EngineKeys::LastRewardTime, "01/02/2026 10:00:00");
  EnginePrefs::SetInt(EngineKeys::LastReward, 4);
  Log::Clear();
  ASSERT_TRUE(Rewards().CheckRewards());
  EXPECT_EQ(Rewards().availableReward, 1);
  EXPECT_EQ(Rewards().lastReward, 0);
  EXPECT_TRUE(Log::Contains("cannot be read"));
  // The new claim replaces the unreadable text, so the next check has a valid date to work from.
  Rewards().ClaimPrize(1);
  EXPECT_EQ(EnginePrefs::GetString(EngineKeys::LastRewardTime), FormatRoundTripDate(Time::Now()));
}

TEST_F(DailyRewardsTest, PanelCountsDownAndShowsTestControlsInDevelopmentBuildsOnly) {
  Seed(1);
  EnginePrefs::SetInt(EngineKeys::LastReward, 3);
  EnginePrefs::SetString(EngineKeys::LastRewardTime, FormatRoundTripDate(Time::Now() - hours(10)));
  // The build without test controls comes first: its attempt to skip a day must change nothing, so
  // the second pass still finds about 14 hours left.
  for (const bool development : {false, true}) {
    Device::SetDevelopmentBuild(development);
    OpenMap();
    Map()->DailyRewardsButtonClick();
    app.Advance(0.6);
    const std::string due = Label("Canvas/DailyRewardsPopup(Clone)/TimeDue");
    // Characters 16 and 17 are the seconds, which depend on the time the test has taken, so they
    // are left out of both comparisons.
    EXPECT_EQ(due.substr(0, 16), "Return in 13:59:") << due;  // 14 hours left, counting down
    EXPECT_EQ(due.substr(18), " to claim your reward") << due;
    EXPECT_EQ(GameObject::Find("Canvas/DailyRewardsPopup(Clone)/Claim"), nullptr);
    GameObject* controls = GameObject::Find("Canvas/DailyRewardsPopup(Clone)/TestControls");
    EXPECT_EQ(controls != nullptr, development);
    auto* panel =
        GameObject::Find(MapScene::kDailyRewardsPopupName)->GetComponent<DailyRewardsInterface>();
    // The handler is called directly, even where no button exists, to show that it checks the
    // build itself. With 10 hours gone, one more day makes 34, which is inside the window for day
    // 4.
    panel->OnAdvanceDayClick();
    app.Step();
    EXPECT_EQ(GameObject::Find("Canvas/DailyRewardsPopup(Clone)/Claim") != nullptr, development)
        << "a day ahead makes day 4 claimable, in development builds only";
  }
  // The build kind is a process-wide setting, so it is put back for the tests that follow.
  Device::SetDevelopmentBuild(false);
}

}  // namespace
