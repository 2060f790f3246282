// The advert facade's reports reach the analytics facade: a watched rewarded video and a shown
// interstitial from the desktop advert network each count once, and the milestone events are
// logged at their thresholds.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "framework/ads/advertisement_manager.h"
#include "framework/ads/network_ad_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/core/dispatcher.h"
#include "framework/storage/player_prefs.h"
#include "platform/desktop_ad_card.h"
#include "platform/desktop_ad_network.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "support/analytics_log.h"

using Orvex::AdvertisementManager;
using platform::GameObject;

namespace {

// Puts the dispatcher, the advert facade and the analytics facade on one object, with nothing
// scripted between them. The cases read the outcome from the stored counters and from the written
// event file.
class AdvertMilestonesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SUGARFALL_DEVICE_ID", "milestones-test-device", 1);
    Pellow::PlayerPrefs::Reload();
    Orvex::OrvexSettings settings;
    settings.playerPrefsKeyPrefix = "Tst4";
    settings.advertisementProviders = {Orvex::AdvertisementProviders::Desktop};
    settings.DesktopAds_LoadDelaySeconds = 0;
    settings.LoadAnalyticsModule = true;
    settings.analyticsProviders = {Orvex::AnalyticsProviders::LocalFile};
    Orvex::AnalyticsSettings analytics;
    // One interstitial is shown and two videos are watched, so the interstitial threshold of 3
    // stays out of reach while both video thresholds are met.
    analytics.numberOfInterstitialsToTrack = {1, 3};
    analytics.numberOfRewardedToTrack = {1, 2};
    settings.analyticsSettings = analytics;
    // The shared settings are put in place before the components are added, since nothing here
    // hands settings to a facade directly.
    Orvex::OrvexSettings::SetInstance(settings);
    GameObject* managers = GameObject::Create("OrvexManagers");
    managers->AddComponent<Orvex::Dispatcher>();
    managers->AddComponent<AdvertisementManager>();
    managers->AddComponent<Orvex::AnalyticsManager>();
    app_.Step();
  }
  void TearDown() override {
    Pellow::PlayerPrefs::Reload();
    // The instance is shared by the whole process; without the reset the next case would inherit
    // these providers.
    Orvex::OrvexSettings::ResetInstance();
  }
  bool StepUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      app_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Expects the facade and its adapter to have started; unlike a waiting condition it has no
  // answer for a missing one.
  platform::DesktopAdNetwork* Network() {
    auto* adapter = AdvertisementManager::Instance()->GetComponent<Orvex::NetworkAdManager>();
    return static_cast<platform::DesktopAdNetwork*>(adapter->network());
  }
  // The card on screen played to its end and closed.
  void WatchToTheEnd() {
    ASSERT_NE(Network()->card(), nullptr);
    auto* card = Network()->card()->GetComponent<platform::DesktopAdCard>();
    // Passing the end by 0.1 s before closing makes this a watched advert and not a skipped one.
    app_.Advance(card->remaining() + 0.1);
    card->Close();
    StepUntil([this] { return Network()->card() == nullptr; });
    app_.Step(3);
  }
  std::vector<std::string> Logged() {
    std::vector<std::string> names;
    // Reads the events back from the file written by the LocalFile provider, so the check covers
    // the path up to the disk.
    for (const auto& event : analytics_test::LoggedEvents(app_.dataDir() / "analytics.jsonl")) {
      names.push_back(event["event"]);
    }
    return names;
  }

  platform::HeadlessApp app_{1};
};

TEST_F(AdvertMilestonesTest, EachWatchedAdvertCountsOnceTowardsItsMilestones) {
  // The network reports the reward from its own thread, after the card has gone: each advert is
  // counted before the next is shown, as a player could not start one sooner.
  const auto counted = [](const char* key, int count) {
    // Key and count are captured by value, because the returned condition is used after this call
    // has ended.
    return [key, count] { return Pellow::PlayerPrefs::GetInt(key, 0) == count; };
  };
  for (int video = 1; video <= 2; ++video) {
    ASSERT_TRUE(StepUntil([] { return AdvertisementManager::IsRewardedVideoReady(); }));
    ASSERT_TRUE(AdvertisementManager::ShowRewardedVideo(nullptr));
    WatchToTheEnd();
    // Waits for the exact total: 1 after the first video, 2 after the second. A video counted
    // twice would step past the number and time out.
    ASSERT_TRUE(StepUntil(counted(Orvex::AnalyticsManager::kRewardedKey, video)));
  }
  ASSERT_TRUE(StepUntil([] { return AdvertisementManager::IsInterstitialReady(); }));
  ASSERT_TRUE(AdvertisementManager::ShowInterstitial(4, nullptr, Orvex::InterstitialKind::Any));
  WatchToTheEnd();
  EXPECT_TRUE(StepUntil(counted(Orvex::AnalyticsManager::kInterstitialsKey, 1)));
  // Two spare frames give a late duplicate the chance to show up before the totals are compared.
  app_.Step(2);
  EXPECT_EQ(Pellow::PlayerPrefs::GetInt(Orvex::AnalyticsManager::kRewardedKey, 0), 2);
  EXPECT_EQ(Pellow::PlayerPrefs::GetInt(Orvex::AnalyticsManager::kInterstitialsKey, 0), 1);
  // The whole list is compared, so an extra event fails as well as a missing one.
  EXPECT_EQ(Logged(),
            (std::vector<std::string>{"Video_Reward_1", "Video_Reward_2", "Interstitial_1"}));
}

}  // namespace
