// The lucky wheel: the prize under the pointer for every stop, free-turn readiness across whole
// days, a turn button pressed during a turn, the prize paid once, the prize video, and the free
// turn kept across a restart.

#include <gtest/gtest.h>

#include "framework/ads/advertisement_manager.h"

#include "board/level_end_support.h"
#include "map/map_test_support.h"
#include "map/popup_opener.h"
#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "progress/date_text.h"
#include "progress/fortune_wheel_manager.h"
#include "progress/lucky_wheel.h"
#include "progress/progress_keys.h"
#include "progress/progress_settings.h"
#include "progress/spin_cd_controller.h"
#include "progress/spin_price_popup.h"
#include "support/analytics_log.h"

using namespace platform;
using std::chrono::hours;

namespace {

// Each sector's prize is its own number, so the value PrizeAt returns names the sector under the
// pointer. The angle goes through FinalAngle, which adds the turning, and RestAngle, which brings
// it back to a resting position.
TEST(LuckyWheelRules, EveryStopAngleGivesItsSector) {
  const std::array<int, 12> sectors{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Stop 360 rests at 0 (sector 1), 30 at -30 (sector 12), ... 330 at -330 (sector 2).
  const int expected[12] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  for (int i = 0; i < 12; ++i) {
    const float rest =
        lucky_wheel::RestAngle(lucky_wheel::FinalAngle(lucky_wheel::kSectorAngles[i]));
    EXPECT_EQ(lucky_wheel::PrizeAt(rest, sectors), expected[i])
        << "stop " << lucky_wheel::kSectorAngles[i];
    // Four seconds is the length of a turn, and at that moment the angle must equal the final one
    // exactly, since the prize is looked up from a resting angle.
    EXPECT_EQ(lucky_wheel::AngleAt(0, lucky_wheel::FinalAngle(lucky_wheel::kSectorAngles[i]), 4),
              lucky_wheel::FinalAngle(lucky_wheel::kSectorAngles[i]));
  }
  // Stops lie 30 degrees apart, so -45 falls between -30 and -60 and belongs to no sector.
  EXPECT_EQ(lucky_wheel::PrizeAt(-45, sectors), lucky_wheel::kUnknownAnglePrize);
  EXPECT_FLOAT_EQ(lucky_wheel::AngleAt(0, -2000, 2), -1000) << "half way at half time";
}

class LuckyWheelTest : public ::testing::Test, public map_test::MapFixture {
 protected:
  // Some tests replace the settings instance, which belongs to the whole process; without the
  // reset a 48 hour period or a wheel full of 60s would leak into the next test.
  void TearDown() override { ProgressSettings::ResetInstance(); }

  // Opens the wheel the way a player does and waits 0.6 seconds for the popup. The result is null
  // when no popup appeared.
  FortuneWheelManager* OpenWheel() {
    Map()->LuckySpinButtonClick();
    app.Advance(0.6);
    GameObject* popup = GameObject::Find(MapScene::kLuckySpinPopupName);
    return popup ? popup->GetComponent<FortuneWheelManager>() : nullptr;
  }
  // Looked up anew at each call, because a test may open the map a second time and must not go on
  // asking the earlier button.
  static SpinCDController* SpinButton() {
    return GameObject::Find("Canvas/Spin_Button")->GetComponent<SpinCDController>();
  }
  // Writes the moment as decimal ticks in the preferences. Call it before OpenMap, so that the
  // button and the wheel start from this value.
  static void StoreLastFreeTurn(WallTime time) {
    EnginePrefs::SetString(EngineKeys::LastFreeTurnTimeTicks, std::to_string(DateTicks(time)));
  }
  static int Coins() { return GameData::instance()->GetPlayerCoin(); }
};

TEST_F(LuckyWheelTest, FreshInstallOffersAFreeTurnAndTheButtonCountsDownAfterIt) {
  Seed(1, {}, 100);
  OpenMap();
  app.Step();
  EXPECT_TRUE(SpinButton()->isFreeTurnAvailable());
  FortuneWheelManager* wheel = OpenWheel();
  ASSERT_TRUE(wheel && wheel->isFreeTurnAvailable());
  wheel->TurnWheelButtonClick();
  app.Step();
  EXPECT_FALSE(wheel->isFreeTurnAvailable());
  EXPECT_FALSE(SpinButton()->isFreeTurnAvailable());
  // Comparing text works here because both sides have the same fixed width, two digits per part,
  // so alphabetical order is also time order. Together the two checks accept 23:59:00 to 23:59:59.
  EXPECT_LE(Label("Canvas/Spin_Button/Timer"), "23:59:59");
  EXPECT_GE(Label("Canvas/Spin_Button/Timer"), "23:59:00");

  // Kept across a restart: the stored free turn was written at once.
  EnginePrefs::Reload();
  OpenMap();
  app.Step();
  EXPECT_FALSE(SpinButton()->isFreeTurnAvailable());
  Time::SetClockOffset(hours(24));
  app.Step();
  EXPECT_TRUE(SpinButton()->isFreeTurnAvailable()) << "ready again 24 h later";
}

TEST_F(LuckyWheelTest, ReadinessComparesTheWholeRemainingTime) {
  ProgressSettings settings = ProgressSettings::Instance();
  // With a period of two days the time left can be a day or more. A check that looked at the hours
  // within a day would take exactly 24 hours left for zero and offer a turn too early.
  settings.freeTurnHours = 48;
  ProgressSettings::SetInstance(settings);
  Seed(1);
  // The cases count from the start of the clock, and a few frames pass before the label is read.
  // That is why 48 - 24 = 24 hours left shows as 23:59, and a clock set back three days, 48 + 72 =
  // 120 hours, as 119:59.
  const WallTime now = app.app().clock().wallStart;
  struct Case {
    const char* what;
    WallTime lastFreeTurn;
    bool ready;
    const char* label;  // the countdown's start, with the total hours
  } cases[] = {
      {"exactly a day left", now - hours(24), false, "23:59:"},
      {"a day and an hour left", now - hours(23), false, "24:59:"},
      {"the clock set back three days", now + hours(72), false, "119:59:"},
      {"the period over", now - hours(48), true, ""},
  };
  for (const Case& c : cases) {
    StoreLastFreeTurn(c.lastFreeTurn);
    OpenMap();
    app.Step();
    EXPECT_EQ(SpinButton()->isFreeTurnAvailable(), c.ready) << c.what;
    if (!c.ready) {
      // A result of 0 from rfind with position 0 means that the label begins with the expected
      // text; the seconds are left open because they depend on the frames run.
      EXPECT_EQ(Label("Canvas/Spin_Button/Timer").rfind(c.label, 0), 0u) << c.what;
    }
    FortuneWheelManager* wheel = OpenWheel();
    EXPECT_EQ(wheel->isFreeTurnAvailable(), c.ready) << c.what;
    if (!c.ready) {
      EXPECT_EQ(Label("Canvas/LuckySpinPopup(Clone)/NextTurnTimer/Time").rfind(c.label, 0), 0u)
          << c.what;
    }
  }
}

TEST_F(LuckyWheelTest, UnreadableStoredTurnCountsAsNoneTaken) {
  Seed(1);
  EnginePrefs::SetString(EngineKeys::LastFreeTurnTimeTicks, "tomorrow");
  // Emptied first, so that the message found below was logged by this test's own reading of the
  // bad value.
  Log::Clear();
  OpenMap();
  EXPECT_TRUE(OpenWheel()->isFreeTurnAvailable());
  EXPECT_TRUE(Log::Contains("cannot be read"));
}

TEST_F(LuckyWheelTest, PressDuringATurnIsIgnoredAndThePrizeIsPaidOnce) {
  ProgressSettings settings = ProgressSettings::Instance();
  // The wheel stops at random, so every sector gets the same prize and the balance can be
  // predicted.
  settings.wheelSectors.fill(60);
  ProgressSettings::SetInstance(settings);
  Seed(1, {}, 100);
  StoreLastFreeTurn(app.app().clock().wallStart);  // no free turn: the paid button shows
  OpenMap();
  FortuneWheelManager* wheel = OpenWheel();
  ASSERT_FALSE(wheel->isFreeTurnAvailable());
  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/LuckySpinPopup(Clone)/PaidTurn")));
  app.Advance(0.2);
  ASSERT_TRUE(wheel->isStarted());
  // The turn costs 15 and is charged at the start: 100 - 15 = 85.
  EXPECT_EQ(Coins(), 85);
  // Remembered to show that the later presses do not pick a new stop; a restarted turn could pay
  // for another sector.
  const float target = wheel->finalAngle();
  app.Advance(1.0);
  EXPECT_EQ(Label("Canvas/LuckySpinPopup(Clone)/Balance/Amount"), "85");
  wheel->TurnWheelForCoins();
  wheel->TurnWheelButtonClick();
  EXPECT_EQ(Coins(), 85) << "a second press pays nothing";
  EXPECT_EQ(wheel->finalAngle(), target) << "and does not restart the turn";
  // By now 0.2 + 1.0 + 3.0 = 4.2 seconds have run, just past the 4 of a turn, and the prize makes
  // 85 + 60 = 145.
  app.Advance(3.0);
  EXPECT_FALSE(wheel->isStarted());
  EXPECT_EQ(Coins(), 145);
  EXPECT_EQ(FortuneWheelManager::LastAwardCoins(), 60);
  app.Advance(0.1);
  // The stored balance is already 145, but the label climbs towards it over some time, so a moment
  // after the prize it must still lie below.
  const std::string counting = Label("Canvas/LuckySpinPopup(Clone)/Balance/Amount");
  EXPECT_GE(std::stoi(counting), 85);
  EXPECT_LT(std::stoi(counting), 145) << "the balance counts up";
  app.Advance(1.0);
  EXPECT_EQ(Label("Canvas/LuckySpinPopup(Clone)/Balance/Amount"), "145");
  EXPECT_EQ(GameObject::FindAll(SpinPricePopup::kObjectName).size(), 1u);
}

TEST_F(LuckyWheelTest, PaidTurnShortOfCoinsDoesNothing) {
  // One coin short of the price of 15, the nearest balance that must be refused.
  Seed(1, {}, 14);
  StoreLastFreeTurn(app.app().clock().wallStart);
  OpenMap();
  FortuneWheelManager* wheel = OpenWheel();
  wheel->TurnWheelForCoins();
  app.Step();
  EXPECT_FALSE(wheel->isStarted());
  EXPECT_EQ(Coins(), 14);
}

TEST_F(LuckyWheelTest, PrizeVideoPaysTheSamePrizeAgainOnlyWhenRewarded) {
  Seed(1, {}, 100);
  OpenMap();
  // The map brings the real advert facade; this test puts its own in later.
  if (auto* facade = Orvex::AdvertisementManager::Instance()) GameObject::Destroy(facade);
  app.Step();
  FortuneWheelManager* wheel = OpenWheel();
  wheel->TurnWheelButtonClick();
  // Covers the 4 seconds of the turn and the opening of the prize popup after it.
  app.Advance(4.6);
  const int prize = FortuneWheelManager::LastAwardCoins();
  ASSERT_GT(prize, 0);
  EXPECT_EQ(Coins(), 100 + prize);
  // No advert facade: no video button, only the way to close.
  EXPECT_EQ(GameObject::Find("Canvas/SprinPricePopup(Clone)/Video"), nullptr);
  ASSERT_NE(GameObject::Find("Canvas/SprinPricePopup(Clone)/Collect"), nullptr);
  EXPECT_EQ(Label("Canvas/SprinPricePopup(Clone)/Price"), "+" + std::to_string(prize));
  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/SprinPricePopup(Clone)/Collect")));
  app.Advance(1.0);
  EXPECT_EQ(GameObject::Find(SpinPricePopup::kObjectName), nullptr);
  EXPECT_EQ(Coins(), 100 + prize) << "closing adds nothing";

  // With adverts, a rewarded video pays the prize a second time, once, and closes the popup.
  auto* adverts = GameObject::Create("Adverts")->AddComponent<level_end::FakeAdverts>();
  adverts->videoReady = true;
  // The prize popup takes its amount from this static value. It is set again for the second
  // opening, and paying the video brings it back to 0, so the same prize cannot be paid twice.
  FortuneWheelManager::SetLastAwardCoins(prize);
  wheel->spinPricePopup->OpenPopup();
  app.Advance(0.6);
  ASSERT_TRUE(app.TapUI(GameObject::Find("Canvas/SprinPricePopup(Clone)/Video/Watch")));
  app.Advance(1.0);
  EXPECT_EQ(adverts->videos, 1);
  EXPECT_EQ(Coins(), 100 + 2 * prize);
  EXPECT_EQ(GameObject::Find(SpinPricePopup::kObjectName), nullptr);
  EXPECT_EQ(FortuneWheelManager::LastAwardCoins(), 0);
  EXPECT_EQ(Label("Canvas/LuckySpinPopup(Clone)/Balance/Amount"), std::to_string(100 + 2 * prize))
      << "the wheel's balance follows UpdateUI";
  // The analytics log is read back in order: one entry for the wheel's prize and one for the
  // video's, so a payout logged twice or under the wrong origin fails the comparison.
  std::vector<nlohmann::json> origins;
  for (const auto& event :
       analytics_test::LoggedEvents(app.dataDir() / "analytics.jsonl", "Coins_Added")) {
    origins.push_back(event["params"]);
  }
  EXPECT_EQ(origins, (std::vector<nlohmann::json>{{{"origin", "Wheel"}, {"coins", prize}},
                                                  {{"origin", "Video"}, {"coins", prize}}}));
}

}  // namespace
