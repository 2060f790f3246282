/*
 * Checks how lives are counted, regained over time, saved and shown. The fixture supplies the
 * counter's clock, so a test lets hours pass by moving its own time. What SaveLifeInfo writes goes
 * through EnginePrefs, and reloading those shows that the values reached the disk. The display
 * tests put a Life component on a counter and step one frame, in which the stored lives and the
 * time since the exit are applied.
 */
#include "progress/config_life_counter.h"

#include "platform/ui.h"
#include "progress/date_text.h"
#include "progress/life.h"
#include "progress/progress_test_support.h"

namespace {

using platform::EnginePrefs;
using std::chrono::seconds;

class ConfigLifeCounterTest : public ProgressTest {
 protected:
  ConfigLifeCounter Make() {
    ConfigLifeCounter counter = ConfigLifeCounter::FromSettings();  // 5 lives, 30 min each
    // The clock reads the fixture's time at each call, so moving that time later also moves it for
    // counters made earlier.
    counter.now = [this] { return now; };
    return counter;
  }
  platform::WallTime now = std::chrono::system_clock::from_time_t(1800000000);
  ConfigLifeCounter shown_;  // the counter a Life component shows; outlives the app
};

TEST_F(ConfigLifeCounterTest, WinsAddOneUpToTheMaximum) {
  ConfigLifeCounter counter = Make();
  counter.life = 4;
  counter.AddLifeForWin();
  counter.AddLifeForWin();
  EXPECT_EQ(counter.life, 5);
}

TEST_F(ConfigLifeCounterTest, ReduceTakesOneWhateverTheCountAndStampsNow) {
  ConfigLifeCounter counter = Make();
  counter.life = 2;
  counter.ReduceLife(5);
  EXPECT_EQ(counter.life, 1);
  EXPECT_EQ(counter.exitDateTime, FormatDateText(now));
  // With no lives left the count stays at 0 and does not go negative.
  counter.life = 0;
  counter.ReduceLife(1);
  EXPECT_EQ(counter.life, 0);
}

TEST_F(ConfigLifeCounterTest, AdvanceAddsEveryCompletedPeriod) {
  struct Case {
    int life;
    float timer;
    float advance;
    int expectedLife;
    float expectedTimer;
  };
  // Advancing 2000 s from a timer of 100: the first 100 s give life 2, the next 1800 s give life
  // 3, and the last 100 s leave 1700 on a new period. In the last row, 10 s fill the fifth life
  // and the other 4990 s are dropped.
  const Case cases[] = {
      {1, 100, 40, 1, 60},      // part of the period
      {1, 100, 100, 2, 1800},   // exactly reaches it
      {1, 100, 1900, 3, 1800},  // the first life and one whole period: one more life
      {1, 100, 2000, 3, 1700}, {1, 0, 10, 1, 1790},  // a first missing life starts a whole period
      {4, 10, 5000, 5, 0},                           // full: no timer
  };
  for (const auto& c : cases) {
    ConfigLifeCounter counter = Make();
    counter.life = c.life;
    counter.timer = c.timer;
    counter.Advance(c.advance);
    EXPECT_EQ(counter.life, c.expectedLife) << c.advance;
    EXPECT_FLOAT_EQ(counter.timer, c.expectedTimer) << c.advance;
  }
}

TEST_F(ConfigLifeCounterTest, SaveLifeInfoStoresTheMoment) {
  ConfigLifeCounter counter = Make();
  counter.life = 3;
  counter.timer = 42;
  counter.SaveLifeInfo();
  EnginePrefs::Reload();
  EXPECT_EQ(EnginePrefs::GetInt("string_life"), 3);
  EXPECT_EQ(EnginePrefs::GetFloat("string_timer"), 42);
  EXPECT_EQ(EnginePrefs::GetString("string_exit_date_time"), FormatDateText(now));
}

// A quit before any life display was created saves the stored lives back, not 0.
TEST_F(ConfigLifeCounterTest, AQuitWithoutALifeDisplayKeepsTheStoredLives) {
  for (const bool stored : {true, false}) {
    EnginePrefs::DeleteAll();
    if (stored) EnginePrefs::SetInt("string_life", 3);
    EnginePrefs::Save();
    EnginePrefs::Reload();
    ConfigLifeCounter::Stored().SaveLifeInfo();
    EnginePrefs::Reload();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(EnginePrefs::GetInt("string_life", -1), stored ? 3 : 5) << "full when none stored";
  }
}

TEST_F(ConfigLifeCounterTest, LifeDisplayCatchesUpAfterAQuit) {
  ConfigLifeCounter counter = Make();
  counter.life = 2;
  counter.timer = 600;
  counter.SaveLifeInfo();
  now += seconds(600 + 1800 + 60);  // two lives and a minute of the next period

  // Make starts from the settings with 5 lives, so the 4 expected below can only come from the
  // stored 2 and the time away.
  shown_ = Make();
  ConfigLifeCounter& restarted = shown_;
  auto* object = platform::GameObject::Create("Life");
  auto* life = object->AddComponent<Life>(restarted);
  life->lifeText = platform::GameObject::Create("LifeText", object)->AddComponent<platform::Text>();
  life->timerText = platform::GameObject::Create("Timer", object)->AddComponent<platform::Text>();
  app_->Step();
  EXPECT_EQ(restarted.life, 4);
  EXPECT_FLOAT_EQ(life->oneLifeRecoveryTime, 1800);
  EXPECT_EQ(life->lifeText->text, "4");
  // The 60 s into the new period leave 1740 s, which is 29:00, and the frame itself takes it just
  // below.
  EXPECT_EQ(life->timerText->text, "28:59");
  EXPECT_TRUE(life->runTimer);
}

// With nothing stored, a full counter shows the count where the countdown would be, and the first
// frame already stores it.
TEST_F(ConfigLifeCounterTest, FirstStartIsFullAndStored) {
  shown_ = Make();
  ConfigLifeCounter& counter = shown_;
  auto* object = platform::GameObject::Create("Life");
  auto* life = object->AddComponent<Life>(counter);
  life->timerText = platform::GameObject::Create("Timer", object)->AddComponent<platform::Text>();
  app_->Step();
  EXPECT_EQ(counter.life, 5);
  EXPECT_EQ(life->timerText->text, "5/5");
  EXPECT_EQ(EnginePrefs::GetInt("string_life"), 5);
}

// 3725 s is 1 h, 2 min and 5 s; a negative time shows as zero.
TEST(LifeTimerText, HoursOnlyWhenNeeded) {
  EXPECT_EQ(Life::TimerText(65), "01:05");
  EXPECT_EQ(Life::TimerText(3725), "01:02:05");
  EXPECT_EQ(Life::TimerText(-3), "00:00");
}

}  // namespace
