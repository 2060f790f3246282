/*
 * Checks what the analytics facade sends, for direct calls and for bus messages, by keeping a
 * recording controller beside it. A table of switch cases adjusts the settings, starts the facade,
 * acts and compares the recorded names; separate cases cover badly typed data, a failing
 * controller, consent, worker threads and retention days. Advert counters and retention dates live
 * in the player store, so the cases seed or read them there. Reported adverts are counted on the
 * main thread in the next frame, so a step has to come between a report and its check.
 */
#include "framework/analytics/analytics_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "analytics_test_support.h"
#include "framework/analytics/analytic_behaviour.h"
#include "framework/analytics/facebook_analytics_controller.h"
#include "framework/core/gdpr_manager.h"
#include "platform/app_events.h"
#include "platform/resources.h"
#include "platform/ui.h"

using Orvex::AnalyticsManager;
using Orvex::AnalyticsSettings;
using Orvex::MessageData;

namespace {

// [SECTION] Switches and thresholds.

struct SwitchCase {
  const char* what;
  // Edits the base settings before the facade starts; nullptr leaves them as they are.
  std::function<void(AnalyticsSettings&)> configure;
  std::function<void(AnalyticsTest&)> act;
  // The complete list in sending order, so an event that should have stayed silent fails the row
  // too.
  std::vector<std::string> expected;
};

// Seeds the stored counter and then reports one advert per frame, so each is counted before the
// next. From 98 with three reports, the counter passes 99, 100 and 101.
void Interstitials(int counterBefore, int reported, platform::HeadlessApp& app) {
  Pellow::PlayerPrefs::SetInt(AnalyticsManager::kInterstitialsKey, counterBefore);
  for (int k = 0; k < reported; ++k) {
    AnalyticsManager::TrackInterstitial();
    app.Step();
  }
}

class SwitchesTest : public AnalyticsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchesTest, SendsWhatTheSettingsSwitchOn) {
  const SwitchCase& c = GetParam();
  Orvex::OrvexSettings settings = Settings();
  // The test is needed because calling an empty std::function throws.
  if (c.configure) c.configure(*settings.analyticsSettings);
  StartFacade(settings);
  c.act(*this);
  EXPECT_EQ(recorder->Names(), c.expected) << c.what;
}

// Rows with nullptr run on the unchanged base settings: there the event switches are off, but the
// 100th interstitial and the 25th rewarded video are still thresholds.
const SwitchCase kSwitchCases[] = {
    {"screen, switch off",
     nullptr,
     [](AnalyticsTest&) { AnalyticsManager::TrackScreen("Map"); },
     {}},
    {"screen from the bus with a blank",
     [](AnalyticsSettings& s) { s.homeScreen = true; },
     [](AnalyticsTest& t) {
       // The blank becomes an underscore, giving Show_Main_Menu; without the key, the next row
       // gets the default ScreenName.
       t.Post("AnalyticsManager.TrackScreen", {{"screenName", std::string("Main Menu")}});
     },
     {"Show_Main_Menu"}},
    {"screen without its key",
     [](AnalyticsSettings& s) { s.homeScreen = true; },
     [](AnalyticsTest& t) { t.Post("AnalyticsManager.TrackScreen"); },
     {"Show_ScreenName"}},
    {"login, share and invite with their defaults",
     [](AnalyticsSettings& s) { s.login = s.share = s.invite = true; },
     [](AnalyticsTest& t) {
       t.Post("AnalyticsManager.TrackLogin");
       t.Post("AnalyticsManager.TrackShare");
       // The network is a number here, not text, so it is treated like a missing one and the
       // default name is used.
       t.Post("AnalyticsManager.TrackInvite", {{"socialNetwork", 7}});
     },
     {"Login_Facebook", "Share_SocialNetwork", "Invitation_SocialNetwork"}},
    {"social switches off",
     nullptr,
     [](AnalyticsTest& t) {
       t.Post("AnalyticsManager.TrackLogin");
       t.Post("AnalyticsManager.TrackShare");
       t.Post("AnalyticsManager.TrackInvite");
     },
     {}},
    {"rate and rate prompt",
     [](AnalyticsSettings& s) { s.rate = true; },
     [](AnalyticsTest& t) {
       t.Post("AnalyticsManager.TrackShowRatePopup", {}, false);
       t.Post("AnalyticsManager.TrackRate", {}, false);
     },
     {"Rate_Shown", "Rated"}},
    {"rate, switch off",
     nullptr,
     [](AnalyticsTest& t) { t.Post("AnalyticsManager.TrackRate"); },
     {}},
    {"moves added",
     [](AnalyticsSettings& s) { s.movesAdded = true; },
     [](AnalyticsTest& t) { t.Post("AnalyticsManager.TrackMovesAdded", {}, false); },
     {"Moves_Added"}},
    {"moves added, switch off",
     nullptr,
     [](AnalyticsTest&) { AnalyticsManager::TrackMovesAdded(); },
     {}},
    {"coins need an origin",
     [](AnalyticsSettings& s) { s.coinsAdded = true; },
     [](AnalyticsTest& t) {
       // The first post has no origin and the second has a number for it; both are dropped, and
       // only the third, with a text origin, sends an event.
       t.Post("AnalyticsManager.TrackObtainedCoins", {{"coins", 30}});
       t.Post("AnalyticsManager.TrackObtainedCoins", {{"origin", 5}, {"coins", 30}});
       t.Post("AnalyticsManager.TrackObtainedCoins",
              {{"origin", std::string("Wheel")}, {"coins", 30}});
     },
     {"Coins_Added"}},
    {"purchases from both messages",
     [](AnalyticsSettings& s) { s.IAP = true; },
     [](AnalyticsTest& t) {
       // The two messages name the product under different keys, bundleID and sku. The third post
       // names no product and is dropped, so three posts give two events.
       t.Post("AnalyticsManager.TrackIAP",
              {{"bundleID", std::string("coins_100")}, {"price", 0.99f}});
       t.Post("IAPManager.PurchaseSuccess", {{"sku", std::string("noads")}});
       t.Post("AnalyticsManager.TrackIAP", {{"price", 0.99f}});
     },
     {"IAP", "IAP"}},
    {"purchases, switch off",
     nullptr,
     [](AnalyticsTest& t) {
       t.Post("IAPManager.PurchaseSuccess", {{"sku", std::string("noads")}});
     },
     {}},
    {"levels 10 and 20: level 15 no, level 20 yes",
     [](AnalyticsSettings& s) {
       s.levelsToTrack = {10, 20};
     },
     [](AnalyticsTest& t) {
       // The list holds exact levels: 15 lies between 10 and 20 and sends nothing, and neither
       // does the last post, which carries no level.
       t.Post("AnalyticsManager.TrackLevelProgression", {{"level", 15}});
       t.Post("AnalyticsManager.TrackLevelProgression", {{"level", 20}});
       t.Post("AnalyticsManager.TrackLevelProgression", {}, false);
     },
     {"Level_Completed"}},
    {"no levels to track",
     nullptr,
     [](AnalyticsTest&) { AnalyticsManager::TrackLevelProgression(1); },
     {}},
    {"the 100th interstitial, not the 99th or the 101st",
     nullptr,
     [](AnalyticsTest& t) { Interstitials(98, 3, *t.app_); },
     {"Interstitial_100"}},
    {"no interstitial thresholds: nothing counted",
     [](AnalyticsSettings& s) { s.numberOfInterstitialsToTrack.clear(); },
     [](AnalyticsTest& t) {
       // The one report would have made 100. The counter staying at 99 shows that with no
       // thresholds the store is not touched at all.
       Interstitials(99, 1, *t.app_);
       EXPECT_EQ(Pellow::PlayerPrefs::GetInt(AnalyticsManager::kInterstitialsKey), 99);
     },
     {}},
    {"development build: the 10th interstitial reports 100",
     nullptr,
     [](AnalyticsTest& t) {
       // Set after the facade has started, so the build type is looked up when an advert is
       // counted. From 8, two reports reach 10, which stands for the threshold of 100, and the
       // event keeps the configured number in its name.
       platform::Device::SetDevelopmentBuild(true);
       Interstitials(8, 2, *t.app_);
     },
     {"Interstitial_100"}},
    {"the 25th rewarded video, from the bus",
     nullptr,
     [](AnalyticsTest& t) {
       // From 24 the two reports give 25 and 26, and only the first meets the threshold.
       Pellow::PlayerPrefs::SetInt(AnalyticsManager::kRewardedKey, 24);
       t.Post("AnalyticsManager.TrackRewardedVideo", {}, false);
       t.app_->Step();
       t.Post("AnalyticsManager.TrackRewardedVideo", {}, false);
       t.app_->Step();
     },
     {"Video_Reward_25"}},
    {"events by name and cross promotion need no switch",
     nullptr,
     [](AnalyticsTest&) {
       // Sent under the name given, with no setting consulted; the call two lines below also shows
       // that the promoted app's name may be left out.
       AnalyticsManager::TrackBase("Level_Start", {{"level", 3}});
       AnalyticsManager::TrackCrossPromo(AnalyticsManager::CrossPromoEvent::Shown, "com.x");
       AnalyticsManager::TrackCrossPromo(AnalyticsManager::CrossPromoEvent::NotAvailable);
     },
     {"Level_Start", "CrossPromo_Shown", "CrossPromo_NotAvailable"}},
};

INSTANTIATE_TEST_SUITE_P(Analytics, SwitchesTest, ::testing::ValuesIn(kSwitchCases));

// [SECTION] Message data.

TEST_F(AnalyticsTest, BadlyTypedNumbersWarnAndCountAsZero) {
  Orvex::OrvexSettings settings = Settings();
  settings.analyticsSettings->coinsAdded = settings.analyticsSettings->IAP = true;
  settings.analyticsSettings->invite = true;
  // Level 0 is listed on purpose: the badly typed level below counts as 0, and only a listed level
  // sends an event that can be inspected.
  settings.analyticsSettings->levelsToTrack = {0, 5};
  StartFacade(settings);
  // Types are not converted. A coin count of 2.5 is not an integer, and the price of 3 in the next
  // post is an integer where a floating-point value is expected, so both become zero with a
  // warning.
  Post("AnalyticsManager.TrackObtainedCoins", {{"origin", std::string("Video")}, {"coins", 2.5}});
  Post("AnalyticsManager.TrackIAP", {{"bundleID", std::string("pack")}, {"price", 3}});
  Post("AnalyticsManager.TrackInvite", {});
  Post("AnalyticsManager.TrackLevelProgression", {{"level", std::string("five")}});
  ASSERT_EQ(recorder->Names(),
            (std::vector<std::string>{"Coins_Added", "IAP", "Invitation_SocialNetwork",
                                      "Level_Completed"}));
  EXPECT_EQ(recorder->sent[0].params->at("coins"), Orvex::AnalyticsValue(0));
  EXPECT_EQ(recorder->sent[1].params->at("price"), Orvex::AnalyticsValue(0.0));
  // The message names no currency, so the default is sent.
  EXPECT_EQ(recorder->sent[1].params->at("currency"), Orvex::AnalyticsValue(std::string("$$")));
  // The amount was left out, not badly typed, and counts as one invitation.
  EXPECT_EQ(recorder->sent[2].params->at("amount"), Orvex::AnalyticsValue(1));
  EXPECT_EQ(recorder->sent[3].params->at("level"), Orvex::AnalyticsValue(0));
  EXPECT_TRUE(
      platform::Log::Contains("AnalyticsManager.TrackObtainedCoins: Incorrect obtained "
                              "coins format"));
  EXPECT_TRUE(platform::Log::Contains("AnalyticsManager.TrackIAP: Incorrect price format"));
  EXPECT_TRUE(
      platform::Log::Contains("AnalyticsManager.TrackLevelProgression: Incorrect level "
                              "format"));
}

TEST_F(AnalyticsTest, WithoutTheModuleOrAProviderNothingObservesTheBus) {
  Orvex::OrvexSettings off = Settings();
  off.LoadAnalyticsModule = false;
  Orvex::OrvexSettings noProvider = Settings();
  noProvider.analyticsProviders.clear();
  // The two settings reach the same state by different routes: the module switched off, and the
  // module on with an empty provider list.
  for (const auto& settings : {off, noProvider}) {
    NewApp();
    StartFacade(settings);
    EXPECT_FALSE(facade->active());
    // With no observer registered, bus posts go nowhere; the direct call below must stay silent on
    // its own account.
    EXPECT_EQ(Orvex::MessageManager::main().ObserverCount("AnalyticsManager.TrackScreen"), 0u);
    AnalyticsManager::TrackBase("Anything");
    EXPECT_TRUE(recorder->sent.empty());
  }
  EXPECT_TRUE(platform::Log::Contains("No Analytics Providers selected on Settings file!"));
}

// [SECTION] Controllers.

class ThrowingController : public Orvex::BaseAnalyticsController {
 public:
  // Fails on every event, so the facade has to catch the exception around each controller and not
  // around the whole round.
  void TrackEvent(const std::string&, const Orvex::AnalyticsParams*) override {
    throw std::runtime_error("backend down");
  }
  bool SendsOffMachine() const override { return false; }
  const char* ControllerName() const override { return "ThrowingController"; }
};

TEST_F(AnalyticsTest, AControllerThatThrowsIsLoggedAndTheOthersStillHear) {
  // Built by hand instead of through StartFacade, so that the failing controller can be added
  // ahead of the recorder. If its exception ended the round, the recorder would miss the event.
  platform::GameObject* managers = platform::GameObject::Create("OrvexManagers");
  facade = managers->AddComponent<AnalyticsManager>();
  facade->settings = Settings();
  managers->AddComponent<ThrowingController>();
  recorder = managers->AddComponent<RecordingController>();
  app_->Step();
  AnalyticsManager::TrackBase("First");
  AnalyticsManager::TrackCrossPromo(AnalyticsManager::CrossPromoEvent::Downloaded, "b");
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"First", "CrossPromo_Downloaded"}));
  EXPECT_TRUE(platform::Log::Contains("OV: ThrowingController TrackEvent failed: backend down"));
}

TEST_F(AnalyticsTest, SocialNetworkEventsWaitForConsentAndUseTheirOwnNames) {
  platform::DesktopAppEvents& network = platform::DesktopAppEventsInstance();
  // The network object is shared by the process, so its records are cleared both here and at the
  // end of the case.
  network.Reset();
  Orvex::OrvexSettings settings = Settings();
  settings.analyticsProviders = {Orvex::AnalyticsProviders::Facebook};
  settings.analyticsSettings->homeScreen = true;
  settings.analyticsSettings->levelsToTrack = {20};
  settings.analyticsSettings->IAP = true;
  StartFacade(settings);
  app_->Step();
  AnalyticsManager::TrackScreen("Main Menu");
  app_->Advance(1);
  // The early event is dropped, not kept for later: the records checked further down begin with
  // Init and Activate and hold only the screen reported after the consent. The recorder hears the
  // same event at once, so the wait concerns only this controller.
  EXPECT_TRUE(network.records().empty()) << "nothing before the consent step was answered";
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Show_Main_Menu"}));

  // The player accepts the terms in the start-up step's dialog.
  platform::Resources::RegisterTemplate("Test/Terms", [](platform::GameObject& root) {
    // The dialog needs no more than a child button named Accept, because the test later finds it
    // by that name and clicks it.
    platform::GameObject::Create("Accept", &root)->AddComponent<platform::Button>();
  });
  platform::GameObject::Create("Canvas");
  auto* consent = platform::GameObject::Create("Consent")->AddComponent<Orvex::GDPRManager>();
  consent->settings.termsDialog = "Test/Terms";
  Orvex::GDPRManager::TryShowGDPRConsent({});
  app_->Advance(1);
  EXPECT_TRUE(network.records().empty()) << "the dialog is open: not answered yet";
  consent->termsDialog()
      ->transform()
      .Find("Accept")
      ->gameObject()
      .GetComponent<platform::Button>()
      ->Click();
  // The click is followed by a frame before the library's two start records are expected.
  app_->Step();
  EXPECT_EQ(network.records().size(), 2u) << "the library starts as the step closes";
  AnalyticsManager::TrackScreen("Main Menu");
  AnalyticsManager::TrackLevelProgression(20);
  AnalyticsManager::TrackIAP("coins_100", 1.99f, "EUR");
  const auto& sent = network.records();
  // Two start records plus the screen, level and purchase events sent after the consent.
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].kind, platform::AppEventRecord::Kind::Init);
  EXPECT_EQ(sent[1].kind, platform::AppEventRecord::Kind::Activate);
  // This network gets the bare name Show with the screen as a parameter, blank included, where the
  // recorder gets the joined Show_Main_Menu.
  EXPECT_EQ(sent[2].name, "Show");
  EXPECT_EQ(sent[2].value, 1.0);
  EXPECT_EQ(sent[2].params->at("screenName"), platform::AppEventValue(std::string("Main Menu")));
  EXPECT_EQ(sent[3].name, "fb_mobile_level_achieved");
  EXPECT_EQ(sent[3].params->at("fb_level"), platform::AppEventValue(20));
  EXPECT_EQ(sent[4].kind, platform::AppEventRecord::Kind::Purchase);
  // For a purchase record the name holds the currency and the value holds the price.
  EXPECT_EQ(sent[4].name, "EUR");
  // Compared as float, because the price started as 1.99f and widening it does not give exactly
  // 1.99.
  EXPECT_FLOAT_EQ(static_cast<float>(*sent[4].value), 1.99f);
  network.Reset();
}

TEST_F(AnalyticsTest, AScreenTagReportsItsScreenWhenItStarts) {
  Orvex::OrvexSettings settings = Settings();
  settings.analyticsSettings->homeScreen = true;
  StartFacade(settings);
  // The name can be set after the component is added because it is read when the component starts,
  // in the next frame, and not when it is created.
  platform::GameObject::Create("Shop")->AddComponent<Orvex::AnalyticBehaviour>()->screenName =
      "Shop";
  EXPECT_TRUE(recorder->sent.empty());
  app_->Step();
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Show_Shop"}));
}

// [SECTION] Advert milestones from worker threads.

TEST_F(AnalyticsTest, AdvertsReportedFromWorkerThreadsEachCount) {
  Orvex::OrvexSettings settings = Settings();
  // 40 interstitials will be counted, so the threshold of 2 is passed and 50 is not. The video
  // threshold of 40 equals the full number of reports, so losing a single one would lose the
  // event.
  settings.analyticsSettings->numberOfInterstitialsToTrack = {2, 50};
  settings.analyticsSettings->numberOfRewardedToTrack = {40};
  StartFacade(settings);
  std::vector<std::thread> networks;
  // Eight threads post ten times each: the four odd ones report interstitials and the four even
  // ones videos, 40 of each.
  for (int t = 0; t < 8; ++t) {
    networks.emplace_back([t] {
      for (int k = 0; k < 10; ++k) {
        Post(t % 2 ? "AnalyticsManager.TrackInterstitial" : "AnalyticsManager.TrackRewardedVideo",
             {}, false);
      }
    });
  }
  // All threads are joined first, so every report is waiting before the frame that counts them;
  // one Step then handles all 80.
  for (auto& network : networks) network.join();
  EXPECT_TRUE(recorder->sent.empty()) << "counted on the main thread, in the next frame";
  app_->Step();
  EXPECT_EQ(Pellow::PlayerPrefs::GetInt(AnalyticsManager::kInterstitialsKey), 40);
  EXPECT_EQ(Pellow::PlayerPrefs::GetInt(AnalyticsManager::kRewardedKey), 40);
  EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Interstitial_2", "Video_Reward_40"}));
}

// [SECTION] Retention across restarts.

platform::WallTime Utc(int year, int month, int day, int hour) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / month / day} + hours{hour};
}

// Every start stands for a new process on the same player store. The due dates are fixed at the
// first start, and each later start reports at most one that has been reached.
TEST_F(AnalyticsTest, RetentionDaysAreReportedOneAStartAcrossRestarts) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  Orvex::OrvexSettings settings = Settings();
  // Noon on 1 March with the local zone set to UTC, so local and UTC dates agree and the due dates
  // are easy to follow: 3, 7 and 28 days on give 4, 8 and 29 March.
  const platform::WallTime firstStart = Utc(2026, 3, 1, 12);
  // Each run: a new process, its clock at the given day, closed after 11 s.
  auto run = [&](platform::WallTime now) {
    NewApp();
    // The clock is set before the facade starts, so its start-up sees the chosen day.
    app_->app().clock().wallStart = now;
    StartFacade(settings);
    // 9 s and then 2 s more fall on either side of the 10 s after which the report is sent.
    app_->Advance(9);
    EXPECT_TRUE(recorder->sent.empty()) << "nothing before 10 s";
    app_->Advance(2);
    // Copied out before the app quits, as the next run replaces the app and its recorder.
    const std::vector<std::string> names = recorder->Names();
    app_->app().Quit();
    return names;
  };

  EXPECT_TRUE(run(firstStart).empty());
  Pellow::PlayerPrefs::Reload();
  // Read after a reload, so these values have reached the file and not just the memory of the run
  // that wrote them.
  EXPECT_EQ(Pellow::PlayerPrefs::GetInt(AnalyticsManager::kFirstStartKey), 1);
  EXPECT_EQ(Pellow::PlayerPrefs::GetString("RetentionDay3", ""), "2026-03-04");
  EXPECT_EQ(Pellow::PlayerPrefs::GetString("RetentionDay7", ""), "2026-03-08");
  EXPECT_EQ(Pellow::PlayerPrefs::GetString("RetentionDay28", ""), "2026-03-29");

  // 2 March comes before the first due date, 4 March.
  EXPECT_TRUE(run(firstStart + std::chrono::hours(24)).empty()) << "a day later: none due";
  // 31 March lies past all three dates. The same clock is used for the next four starts: they
  // report day 3, day 7 and day 28 in turn, and then nothing, because a reported day is not
  // repeated.
  const platform::WallTime later = firstStart + std::chrono::hours(24 * 30);
  EXPECT_EQ(run(later), (std::vector<std::string>{"Retention_Day_3_"}));
  EXPECT_EQ(run(later), (std::vector<std::string>{"Retention_Day_7_"}));
  EXPECT_EQ(run(later), (std::vector<std::string>{"Retention_Day_28_"}));
  EXPECT_TRUE(run(later).empty());
  ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
