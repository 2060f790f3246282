#include "progress/lives_counter.h"

#include "progress/date_text.h"
#include "progress/progress_keys.h"
#include "progress/progress_test_support.h"

namespace {

using platform::EnginePrefs;
using std::chrono::seconds;

// A counter on a clock the test moves by hand; "restarts" rebuild it from the stored values.
class LivesCounterTest : public ProgressTest {
 protected:
  platform::WallTime now = std::chrono::system_clock::from_time_t(1800000000);
  LivesState state;

  LivesCounter Make() {
    return LivesCounter(state, [this] { return now; });
  }
  // A fresh process: the shared values start empty, the counter is created and started.
  LivesCounter Launch() {
    state = LivesState{};
    LivesCounter counter = Make();
    counter.OnCreated();
    counter.OnEnabledOrResumed();
    counter.OnStarted();
    return counter;
  }
  // Leaves with lives at count and the timer at timer, then comes back after away seconds.
  LivesCounter AwayAndBack(int lives, float timer, int away) {
    EnginePrefs::DeleteAll();
    LivesCounter counter = Launch();
    state.Lifes = lives;
    state.RestLifeTimer = timer;
    counter.OnPaused();
    now += seconds(away);
    return Launch();
  }
};

TEST_F(LivesCounterTest, FirstStartIsFull) {
  LivesCounter counter = Launch();
  EXPECT_EQ(state.Lifes, 5);
  EXPECT_EQ(EnginePrefs::GetInt("LauchedLifesUpdate2"), 1);
  EXPECT_EQ(EnginePrefs::GetInt("Lifes"), 5);
  LivesCounter::Display display = counter.Update(1.0f / 60);
  EXPECT_EQ(display.timeText, "FULL");
  EXPECT_EQ(display.lifesText, "5");
}

TEST_F(LivesCounterTest, AbsenceCatchUp) {
  struct Case {
    int lives;
    float timer;
    int away;
    int expectedLives;
    float expectedTimer;
  };
  const Case cases[] = {
      {4, 0, 1800, 5, 1800},     // 1800 > 1800 x 1 is false: the countdown itself adds the life
      {3, 0, 5401, 5, 0},        // more than two periods: all restored
      {3, 1800, 2500, 4, 1800},  // one life, and the next is a whole period away
      {3, 600, 100, 3, 500},     // too short for a life
      {0, 10, 9000, 1, 1800},    // exactly 5 x 1800 is not more than that: one life only
  };
  for (const auto& c : cases) {
    LivesCounter counter = AwayAndBack(c.lives, c.timer, c.away);
    counter.Update(0);
    EXPECT_EQ(state.Lifes, c.expectedLives) << c.lives << " lives, " << c.away << " s away";
    EXPECT_FLOAT_EQ(state.RestLifeTimer, c.expectedTimer) << c.lives << " lives, " << c.away;
  }
}

TEST_F(LivesCounterTest, TimerRunsFrameByFrameAndShowsMinutesAndSeconds) {
  LivesCounter counter = AwayAndBack(4, 65, 0);
  EXPECT_EQ(counter.Update(0).timeText, "01:05");
  LivesCounter::Display display;
  for (int i = 0; i < 120; ++i) display = counter.Update(0.5f);
  EXPECT_EQ(display.timeText, "00:05");
  EXPECT_TRUE(display.timeTextEnabled);
  for (int i = 0; i < 10; ++i) display = counter.Update(0.5f);
  EXPECT_EQ(state.Lifes, 5);
  EXPECT_EQ(display.timeText, "FULL");
  EXPECT_EQ(EnginePrefs::GetInt("Lifes"), 5);
}

TEST_F(LivesCounterTest, SpendWithNoLivesChangesNothing) {
  LivesCounter counter = Launch();
  state.Lifes = 0;
  counter.SpendLife(1);
  EXPECT_EQ(state.Lifes, 0);
}

TEST_F(LivesCounterTest, SpendingFromFullStartsAWholePeriodNow) {
  // Full for a day: an old exit date must not refill a life spent today.
  LivesCounter counter = AwayAndBack(5, 0, 86400);
  counter.Update(0);
  counter.SpendLife(1);
  EXPECT_EQ(state.Lifes, 4);
  counter.Update(0);
  EXPECT_EQ(state.Lifes, 4);
  EXPECT_FLOAT_EQ(state.RestLifeTimer, 1800);
  EXPECT_EQ(EnginePrefs::GetString("DateOfExit"), FormatDateText(now));
  EXPECT_EQ(EnginePrefs::GetFloat("RestLifeTimer"), 1800);
}

TEST_F(LivesCounterTest, GetLifeClampsAndAddLifeResetsAtTheCap) {
  LivesCounter counter = Launch();
  state.Lifes = 9;
  EXPECT_EQ(counter.GetLife(), 5);
  EXPECT_EQ(EnginePrefs::GetInt("Lifes"), 5);
  state.Lifes = 2;
  state.RestLifeTimer = 30;
  counter.AddLife(5);
  EXPECT_EQ(state.Lifes, 5);
  EXPECT_FLOAT_EQ(state.RestLifeTimer, 1800);
}

TEST_F(LivesCounterTest, UnreadableDateCountsFromNow) {
  LivesCounter counter = Launch();
  state.Lifes = 3;
  counter.OnPaused();
  EnginePrefs::SetString("DateOfExit", "12/24/2026 10:00:00 PM");
  now += seconds(5000);
  counter = Launch();
  counter.Update(0);
  EXPECT_EQ(state.Lifes, 3);
  EXPECT_TRUE(platform::Log::Contains("cannot be read; counting from now"));
}

TEST_F(LivesCounterTest, ClockSetBackAddsNoTime) {
  LivesCounter counter = AwayAndBack(3, 600, -7200);
  counter.Update(0);
  EXPECT_EQ(state.Lifes, 3);
  EXPECT_FLOAT_EQ(state.RestLifeTimer, 600);
}

TEST_F(LivesCounterTest, CrashAfterATimerLifeDoesNotCountTheSameTimeTwice) {
  LivesCounter counter = AwayAndBack(3, 100, 0);
  counter.Update(0);
  for (int i = 0; i < 120; ++i) {  // two minutes of play: one life at about 99 s
    now += seconds(1);
    counter.Update(1);
  }
  EXPECT_EQ(state.Lifes, 4);
  // No pause, no disable: the process dies. The stored moment is the one of the granted life.
  now += seconds(60);
  counter = Launch();
  counter.Update(0);
  EXPECT_EQ(state.Lifes, 4);
  EXPECT_NEAR(state.RestLifeTimer, 1800 - 21 - 60, 1.5);
}

TEST_F(LivesCounterTest, PauseBeforeThePendingCatchUpKeepsIt) {
  LivesCounter counter = AwayAndBack(3, 100, 0);
  counter.Update(0);
  counter.OnPaused();
  now += seconds(1000);
  counter.OnEnabledOrResumed();
  counter.OnPaused();  // paused again before any frame ran
  now += seconds(10);
  counter.OnEnabledOrResumed();
  counter.Update(0);
  EXPECT_EQ(state.Lifes, 4);
  EXPECT_NEAR(state.RestLifeTimer, 1800 - 10, 0.01);
}

}  // namespace
