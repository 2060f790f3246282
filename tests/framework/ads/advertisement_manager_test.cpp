/*
 * Exercises the advert facade: when an advert may show, which adapter is asked for it, and how its
 * results come back to the caller. Each case builds a manager object that carries the dispatcher
 * and the facade, steps a headless app so that the components start, and then mostly talks to the
 * facade through its static methods. The early cases register scripted adapters, which live on the
 * test's stack and are unregistered before they go; the later ones go through the desktop network
 * and its card. Results reported from another thread are heard only in a later frame, so those
 * cases step the app before they look.
 */
#include "framework/ads/advertisement_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "framework/ads/admob_bidding_manager.h"
#include "framework/core/dispatcher.h"
#include "framework/core/gdpr_manager.h"
#include "framework/core/message_manager.h"
#include "framework/storage/player_prefs.h"
#include "platform/clock.h"
#include "platform/consent_store.h"
#include "platform/desktop_ad_card.h"
#include "platform/desktop_ad_network.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace Orvex {
namespace {

using platform::AdFormat;
using platform::GameObject;

// An adapter whose readiness the test sets; it records what it was asked and reports the
// scripted results, from a worker thread when asked to.
class ScriptedAdapter : public IAdManager {
 public:
  explicit ScriptedAdapter(int order) : order_(order) {}
  bool ready = true;
  bool fromWorker = false;
  // Played back in this order for every Show call, so a case sets the script before it shows the
  // advert.
  std::vector<AdResult> results = {AdResult::Shown, AdResult::Rewarded, AdResult::Closed};
  int interstitials = 0, videos = 0, banners = 0;

  int Order() const override { return order_; }
  bool isInterstitialReady() override { return ready; }
  bool IsRewardedVideoReady() override { return ready; }
  bool IsBannerReady() override { return ready; }
  void ShowInterstitialByZone(const std::string&, InterstitialCallback callback) override {
    ++interstitials;
    Report([callback](AdResult result) { callback(result); });
  }
  void ShowInterstitialByKind(InterstitialKind, InterstitialCallback callback) override {
    ++interstitials;
    Report([callback](AdResult result) { callback(result); });
  }
  void ShowRewardedVideo(RewardedAdCallback callback) override {
    ++videos;
    // The fixed amount of 3.0 marks a result that came from an adapter; when no adapter is ready
    // the facade itself reports 1.0.
    Report([callback](AdResult result) { callback(result, "virtual_currency", 3.0); });
  }
  void ShowMediationTest() override {}
  void ShowConsentWindow() override {}
  void ShowBanner(BannerPosition) override { ++banners; }
  void HideBanner() override {}

 private:
  void Report(const std::function<void(AdResult)>& report) {
    if (fromWorker) {
      // The worker gets its own copies of the callback and the script and is joined at once. When
      // the Show call returns, every result has therefore been reported, but from another thread,
      // which lets a case check without any race that nothing was heard before the next frame.
      std::thread([report, results = results] {
        for (AdResult result : results) report(result);
      }).join();
    } else {
      // Without a worker the callback runs inside the Show call, before it returns.
      for (AdResult result : results) report(result);
    }
  }
  int order_;
};

class AdvertsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Device::SetDevelopmentBuild(false);
    // app_ is a member, so it already exists here; the store is read again after that, which drops
    // what an earlier case left in memory.
    Pellow::PlayerPrefs::Reload();
    platform::Log::Clear();
  }
  void TearDown() override { Pellow::PlayerPrefs::Reload(); }

  // Settings go in before the first Step, so the facade has them when it starts. Adapters made
  // from the provider list need one more frame to register, which is why some cases step again.
  // The returned pointer belongs to the game object and must not be deleted.
  AdvertisementManager* Facade(OrvexSettings settings = {}) {
    GameObject* managers = GameObject::Create("OrvexManagers");
    managers->AddComponent<Dispatcher>();
    auto* facade = managers->AddComponent<AdvertisementManager>();
    facade->settings = settings;
    app_.Step();
    return facade;
  }
  // Frames until the condition holds; a worker thread's answer takes real time.
  bool StepUntil(const std::function<bool()>& condition, double realSeconds = 5) {
    // The limit is in real time, not game time, because the awaited answer comes from another
    // thread. The condition is asked first, so one that already holds passes without a frame being
    // run.
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(realSeconds * 1000));
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      app_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  platform::HeadlessApp app_{1};
};

// Counts posts of a bus message while it lives.
struct BusCount {
  explicit BusCount(std::string name) : id(std::move(name)) {
    // The handler holds this, so a BusCount must stay where it was built until its destructor has
    // removed it.
    MessageManager::main().AddObserver(id, MessageObserver::Of(this, [this](Message&) { ++n; }));
  }
  ~BusCount() {
    // The removal passes a new, empty handler, so it relies on the observer being matched by its
    // message and owner and not by the handler itself.
    MessageManager::main().RemoveObserver(id, MessageObserver::Of(this, [](Message&) {}));
  }
  std::string id;
  int n = 0;
};

// WillShowInterstitial picks between three rules: the prime rule, the fromLevel rule, and a stored
// counter that stands in for the level when the level is zero or less.
TEST_F(AdvertsTest, PacingByPrimesByFromLevelAndByCountedOpportunities) {
  AdvertisementManager* facade = Facade();
  struct Case {
    bool primes;
    int fromLevel;
    int level;
    bool shows;
  };
  // With primes on, level 1 and the primes 2, 3 and 7 are refused, while 4, 8, 9 and 25 show. The
  // odd squares 9 and 25 catch a check that only looks at even numbers. With primes off, fromLevel
  // is inclusive: for 5, level 4 is refused and level 5 shows.
  const Case cases[] = {
      {true, 0, 1, false},  {true, 0, 2, false}, {true, 0, 3, false}, {true, 0, 4, true},
      {true, 0, 7, false},  {true, 0, 8, true},  {true, 0, 9, true},  {true, 0, 25, true},
      {true, 99, 12, true},  // the prime rule does not look at fromLevel
      {false, 5, 4, false}, {false, 5, 5, true}, {false, 5, 7, true},
  };
  for (const Case& c : cases) {
    facade->usePrimesSelector = c.primes;
    facade->settings->fromLevel = c.fromLevel;
    EXPECT_EQ(AdvertisementManager::WillShowInterstitial(c.level), c.shows)
        << "level " << c.level << (c.primes ? " primes" : " fromLevel");
  }
  // Levels <= 0 count opportunities under "ORVEX_levels"; only the third reaches fromLevel 3.
  facade->settings->fromLevel = 3;
  // The last table row left the prime rule off, so fromLevel decides here. The calls pass 0, -4
  // and 0; the count goes 1, 2, 3, and only 3 reaches the limit.
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(AdvertisementManager::WillShowInterstitial(n == 2 ? -4 : 0), n == 3);
    // Asking has a side effect: each question with such a level writes the counter. Game code must
    // therefore ask once per opportunity and not poll.
    EXPECT_EQ(Pellow::PlayerPrefs::GetInt(AdvertisementManager::kLevelsKey, 0), n);
  }

  // A refused level asks no network and calls nothing; an accepted one goes on to the search.
  ScriptedAdapter adapter(0);
  facade->RegisterAdManager(&adapter);
  facade->usePrimesSelector = true;
  int calls = 0;
  // Level 7 is prime and so refused. The caller learns it only from the return value, since the
  // callback stays silent.
  EXPECT_FALSE(AdvertisementManager::ShowInterstitial(
      7, [&](AdResult) { ++calls; }, InterstitialKind::Any));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(AdvertisementManager::ShowInterstitial(
      8, [&](AdResult) { ++calls; }, InterstitialKind::Any));
  EXPECT_EQ(adapter.interstitials, 1);
  // The facade lives in app_, which outlasts the locals of the test body, so it must let go of the
  // adapter before the adapter is destroyed.
  facade->UnregisterAdManager(&adapter);
}

TEST_F(AdvertsTest, AdaptersFollowTheSettingsOrderAndRotateByMediationType) {
  AdvertisementManager* facade = Facade();
  // Orders 1, 0 and -1. The negative order makes an adapter the fallback, kept apart from the
  // sorted list.
  ScriptedAdapter second(1), first(0), fallback(-1);
  facade->RegisterAdManager(&second);  // starts first, still lands second
  facade->RegisterAdManager(&first);
  facade->RegisterAdManager(&fallback);
  ASSERT_EQ(facade->adManagers(), (std::vector<IAdManager*>{&first, &second}));
  EXPECT_EQ(facade->fallbackManager(), &fallback);

  facade->mediationType = AdvertisementManager::MediationType::Sequential;
  for (int round = 0; round < 2; ++round) {
    // Level 4 passes the default pacing, so only the choice of adapter is under test.
    AdvertisementManager::ShowInterstitial(4, nullptr, InterstitialKind::Any);
    AdvertisementManager::ShowRewardedVideo(nullptr);
    app_.Step();  // the video's end clears the way for the next one
    AdvertisementManager::ShowBanner();
  }
  // Each kind keeps its own start index: every kind alternates 0, 1.
  for (const ScriptedAdapter* adapter : {&first, &second}) {
    // Two rounds over two adapters: round 0 starts at first and round 1 at second, so each is
    // asked once for each kind.
    EXPECT_EQ(adapter->interstitials, 1);
    EXPECT_EQ(adapter->videos, 1);
    EXPECT_EQ(adapter->banners, 1);
  }

  facade->mediationType = AdvertisementManager::MediationType::FirstServed;
  first.ready = false;
  AdvertisementManager::ShowInterstitial(4, nullptr, InterstitialKind::Any);
  AdvertisementManager::ShowInterstitial(4, nullptr, InterstitialKind::Any);
  // The rotation gave second one interstitial; with first not ready, both new requests go to it as
  // well, which makes 3.
  EXPECT_EQ(second.interstitials, 3);  // the first ready from index 0

  second.ready = false;
  AdvertisementManager::ShowInterstitial(4, nullptr, InterstitialKind::Any);
  // The fallback is asked only now, when neither adapter in the list is ready.
  EXPECT_EQ(fallback.interstitials, 1);
  EXPECT_TRUE(platform::Log::Contains("ORVEX: Interstitial from fallback provider"));

  fallback.ready = false;
  std::vector<AdResult> got;
  // With nobody ready the call returns false and still reports Failed, with the facade's own type
  // and amount. This differs from an interstitial refused by its level, which reports nothing.
  EXPECT_FALSE(AdvertisementManager::ShowRewardedVideo(
      [&](AdResult result, const std::string& type, double amount) {
        got.push_back(result);
        EXPECT_EQ(type, "virtual_currency");
        EXPECT_EQ(amount, 1.0);
      }));
  EXPECT_EQ(got, std::vector<AdResult>{AdResult::Failed});  // before the call returned
  for (ScriptedAdapter* adapter : {&first, &second, &fallback})
    facade->UnregisterAdManager(adapter);
}

TEST_F(AdvertsTest, NoAdsStopsInterstitialsAndBannersButNotVideosAndSurvivesARestart) {
  AdvertisementManager* facade = Facade();
  ScriptedAdapter adapter(0);
  facade->RegisterAdManager(&adapter);
  EXPECT_TRUE(AdvertisementManager::IsInterstitialReady());
  // The height is reserved although no banner has been asked for yet, so a layout can leave room
  // for it in advance.
  EXPECT_EQ(AdvertisementManager::ReservedBannerHeight(), 80);

  facade->NoAdsPurchased();
  EXPECT_TRUE(facade->isNoAdsPurchased());
  EXPECT_FALSE(AdvertisementManager::IsInterstitialReady());
  // Level 4 would pass the pacing, so the refusal comes from the purchase. The adapter is still
  // ready as well.
  EXPECT_FALSE(AdvertisementManager::ShowInterstitial(4, nullptr, InterstitialKind::Any));
  EXPECT_FALSE(AdvertisementManager::ShowBanner());
  EXPECT_EQ(AdvertisementManager::ReservedBannerHeight(), 0);
  EXPECT_TRUE(AdvertisementManager::IsRewardedVideoReady());
  EXPECT_TRUE(AdvertisementManager::ShowRewardedVideo(nullptr));
  // A sum of zero shows that the refused calls never reached the adapter.
  EXPECT_EQ(adapter.interstitials + adapter.banners, 0);

  // Written at once: a restart (the store read again from its file) still knows.
  Pellow::PlayerPrefs::Reload();
  EXPECT_EQ(Pellow::PlayerPrefs::GetString(AdvertisementManager::kNoAdsKey, ""), "True");
  // The same facade answers from the store after the reload, so the purchase did not live only in
  // its memory.
  EXPECT_TRUE(facade->isNoAdsPurchased());
  facade->UnregisterAdManager(&adapter);
}

// A worker's results are queued and handed over in the next frame, while the in-progress flag is
// set as soon as the video is asked for.
TEST_F(AdvertsTest, EveryResultFromAWorkerThreadReachesTheCallerOnTheMainThreadInOrder) {
  AdvertisementManager* facade = Facade();
  ScriptedAdapter adapter(0);
  adapter.fromWorker = true;
  adapter.results = {AdResult::Shown,  AdResult::Rewarded, AdResult::Finished, AdResult::Skipped,
                     AdResult::Failed, AdResult::NotReady, AdResult::Closed};
  facade->RegisterAdManager(&adapter);
  BusCount rewarded(AdvertisementManager::kTrackRewardedVideo);
  BusCount unpaused(AdvertisementManager::kUnpauseMusic);
  BusCount paused(AdvertisementManager::kPauseMusic);

  std::vector<AdResult> got;
  bool allOnMain = true;
  ASSERT_TRUE(AdvertisementManager::ShowRewardedVideo(
      [&](AdResult result, const std::string&, double amount) {
        allOnMain = allOnMain && Dispatcher::isMainThread();
        got.push_back(result);
        EXPECT_EQ(amount, 3.0);
      }));
  EXPECT_TRUE(got.empty()) << "reported on a worker: heard at the next frame";
  EXPECT_EQ(unpaused.n, 0) << "nothing posted from the worker thread";
  EXPECT_TRUE(facade->rewardedVideoInProgress());
  // The flag guards the adapter: until the queued results are handled, a second request returns
  // false and never gets to it.
  EXPECT_FALSE(AdvertisementManager::ShowRewardedVideo(nullptr)) << "a second tap starts nothing";
  EXPECT_EQ(adapter.videos, 1);
  app_.Step();
  EXPECT_EQ(got, adapter.results);
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(paused.n, 1);
  EXPECT_EQ(rewarded.n, 1);
  // Seven results post one pause and one tracked reward but five unpauses, so a listener must put
  // up with hearing the unpause message several times for one video.
  EXPECT_EQ(unpaused.n, 5);
  EXPECT_FALSE(facade->rewardedVideoInProgress());

  // Interstitials: Finished counts for analytics.
  BusCount tracked(AdvertisementManager::kTrackInterstitial);
  std::vector<AdResult> interstitial;
  adapter.results = {AdResult::Shown, AdResult::Finished};
  ASSERT_TRUE(AdvertisementManager::ShowInterstitial(
      4, [&](AdResult result) { interstitial.push_back(result); }, InterstitialKind::Any));
  app_.Step();
  EXPECT_EQ(interstitial, adapter.results);
  // Two results, Shown and Finished, count as one interstitial.
  EXPECT_EQ(tracked.n, 1);
  facade->UnregisterAdManager(&adapter);
}

// A provider's place in the settings list becomes its adapter's order, even when a provider before
// it yields no adapter.
TEST_F(AdvertsTest, ProvidersBecomeAdaptersInTheirOrder) {
  OrvexSettings settings;
  settings.advertisementProviders = {AdvertisementProviders::AppLovin,
                                     AdvertisementProviders::AdMob,
                                     AdvertisementProviders::AdMobBidding};
  AdvertisementManager* facade = Facade(settings);
  app_.Step();  // the adapters start and register
  EXPECT_TRUE(platform::Log::Contains("Provider: AppLovin"));
  EXPECT_TRUE(platform::Log::Contains("The selected Provider has no associated Manager."));
  ASSERT_EQ(facade->adManagers().size(), 2u);
  EXPECT_EQ(facade->adManagers()[0]->Order(), 0);
  // AdMob at index 1 has no manager, but its place is not closed up: AppLovin keeps 0 and
  // AdMobBidding keeps 2.
  EXPECT_EQ(facade->adManagers()[1]->Order(), 2);
  // Neither has a network here: never ready, and asking them for anything is safe.
  EXPECT_FALSE(AdvertisementManager::IsRewardedVideoReady());
  EXPECT_FALSE(AdvertisementManager::IsBannerReady());
  AdvertisementManager::HideBanner();
  AdvertisementManager::ShowConsentWindow(0);
  AdvertisementManager::ShowConsentWindow(1);
  std::vector<AdResult> got;
  // Called directly, past the facade's readiness check, the adapter answers NotReady itself and
  // does so before the call returns.
  facade->adManagers()[0]->ShowRewardedVideo(
      [&](AdResult result, const std::string&, double) { got.push_back(result); });
  EXPECT_EQ(got, std::vector<AdResult>{AdResult::NotReady});

  Pellow::PlayerPrefs::Reload();
  OrvexSettings none;
  // The first facade goes before the second is made, so the static calls have one target. The log
  // is not cleared in between, but the first facade had three providers, so the message checked
  // below belongs to the second.
  GameObject::Destroy(facade->gameObject());
  app_.Step();
  Facade(none);
  EXPECT_TRUE(platform::Log::Contains("No Advertisement Providers selected on Settings file!"));
}

// [SECTION] The desktop network behind its adapter.

OrvexSettings DesktopSettings(DesktopAdFill fill) {
  OrvexSettings settings;
  settings.advertisementProviders = {AdvertisementProviders::Desktop};
  // No load delay, so the waits measured by the cases are the adapter's own.
  settings.DesktopAds_LoadDelaySeconds = 0;
  settings.DesktopAds_Fill = fill;
  return settings;
}

// Counts over the whole log, which SetUp cleared, so the total is the number of failed rewarded
// loads in this case. It depends on the handler's name appearing in the log text; changing that
// text breaks the retry test.
int Failures() {
  int failures = 0;
  for (const auto& line : platform::Log::Lines()) {
    failures += line.text.find("HandleRewardedAdFailedToLoad") != std::string::npos;
  }
  return failures;
}

// Nine failures walk through the waits 1, 2, 4, 8, 16, 32, 60, 60 and 60 seconds; doubling 32
// would give 64, which the cap cuts to 60.
TEST_F(AdvertsTest, AFailedLoadIsRetriedAfterADoublingWaitUpToAMinute) {
  AdvertisementManager* facade = Facade(DesktopSettings(DesktopAdFill::FailToLoad));
  app_.Step();
  auto* adapter = facade->GetComponent<DesktopAdsManager>();
  ASSERT_TRUE(adapter && adapter->network());
  float expected = 1;
  for (int attempt = 1; attempt <= 9; ++attempt) {
    // The failure comes back from the network's thread; the retry then waits its turn in game
    // seconds, counted from the frame the failure was heard in.
    ASSERT_TRUE(StepUntil([&] { return Failures() == attempt; }));
    const double heard = platform::Time::unscaledTime();
    // Still one request per failure at this point: the retry has not been sent in the frame that
    // heard the failure.
    ASSERT_EQ(adapter->loadsRequested(AdFormat::Rewarded), attempt);
    // The limit of 120 s is twice the longest wait, so a lost retry ends the loop and fails the
    // check below instead of hanging the test.
    while (adapter->loadsRequested(AdFormat::Rewarded) == attempt &&
           platform::Time::unscaledTime() - heard < 120) {
      app_.Step();
    }
    // The tolerance leaves room for the retry to fall on the first frame after its wait.
    EXPECT_NEAR(platform::Time::unscaledTime() - heard, expected, 0.05) << "attempt " << attempt;
    expected = std::min(expected * 2, 60.0f);
  }
  EXPECT_EQ(adapter->retryDelay(AdFormat::Rewarded), 60);
  EXPECT_FALSE(AdvertisementManager::IsRewardedVideoReady());
}

TEST_F(AdvertsTest, EveryRequestAsksForWhatTheConsentAllows) {
  // Failed loads are asked again and again, so each answer is seen by the next request.
  AdvertisementManager* facade = Facade(DesktopSettings(DesktopAdFill::FailToLoad));
  app_.Step();
  auto* network = static_cast<platform::DesktopAdNetwork*>(
      facade->GetComponent<DesktopAdsManager>()->network());
  ASSERT_NE(network, nullptr);
  struct Case {
    const char* what;
    bool accepted;
    // An empty value leaves the adverts choice untouched, which is not the same as answering
    // false.
    std::optional<bool> adsChoice;
    bool nonPersonalised;
  };
  // The rows build on each other, because the consent store is not reset between them: the last
  // row keeps the accepted terms and only switches the adverts choice off.
  const Case cases[] = {
      {"not answered", false, std::nullopt, true},
      {"terms accepted", true, std::nullopt, false},
      {"personalised adverts switched off", true, false, true},
  };
  for (const Case& c : cases) {
    platform::ConsentStore::SetTermsAccepted(c.accepted);
    if (c.adsChoice)
      platform::ConsentStore::SetChoice(GDPRManager::ADS_PERSONALIZATION_CONSENT, *c.adsChoice);
    // Taken after the consent has changed, so a longer list means a request made under the new
    // answer.
    const size_t before = network->requests().size();
    ASSERT_TRUE(StepUntil(
        [&] {
          app_.Advance(0.25);  // the retry waits in game time
          return network->requests().size() > before;
        },
        10))
        << c.what;
    const auto request = network->requests().back();
    // The count is checked first because at() throws when the key is absent, and a missing key is
    // a valid way to allow personalised adverts.
    EXPECT_EQ(request.extras.count("npa") == 1 && request.extras.at("npa") == "1",
              c.nonPersonalised)
        << c.what;
  }
}

// An empty answer is not a failure. Had it been retried like one, the 5 s would have covered
// retries after about 1 s and 3 s, and the count would be above 1.
TEST_F(AdvertsTest, ANetworkThatNeverFillsStaysNotReadyWithoutRetrying) {
  AdvertisementManager* facade = Facade(DesktopSettings(DesktopAdFill::NeverFill));
  app_.Step();
  auto* adapter = facade->GetComponent<DesktopAdsManager>();
  app_.Advance(5);
  EXPECT_FALSE(AdvertisementManager::IsRewardedVideoReady());
  EXPECT_FALSE(AdvertisementManager::IsInterstitialReady());
  EXPECT_EQ(adapter->loadsRequested(AdFormat::Rewarded), 1);
}

TEST_F(AdvertsTest, TheDesktopAdvertCountsDownRewardsAndClosesOrIsSkipped) {
  AdvertisementManager* facade = Facade(DesktopSettings(DesktopAdFill::Fill));
  ASSERT_TRUE(StepUntil([] { return AdvertisementManager::IsRewardedVideoReady(); }));
  auto* network = static_cast<platform::DesktopAdNetwork*>(
      facade->GetComponent<DesktopAdsManager>()->network());
  for (const auto& request : network->requests()) {
    EXPECT_EQ(request.extras.at("npa"), "1") << "no consent given: non-personalised";
  }

  // The first pass watches to the end, the second closes early. Showing uses up the loaded advert,
  // so each pass waits until one is ready.
  for (const bool watched : {true, false}) {
    std::vector<AdResult> got;
    ASSERT_TRUE(StepUntil([] { return AdvertisementManager::IsRewardedVideoReady(); }));
    ASSERT_TRUE(AdvertisementManager::ShowRewardedVideo(
        [&](AdResult result, const std::string&, double) { got.push_back(result); }));
    GameObject* card = network->card();
    ASSERT_TRUE(card);
    auto* advert = card->GetComponent<platform::DesktopAdCard>();
    // 4.5 s and then 1 s more land on either side of the 5 s mark at which the close button
    // appears.
    app_.Advance(4.5);
    EXPECT_FALSE(card->transform().Find("Close")->gameObject().activeSelf()) << "not before 5 s";
    app_.Advance(1);
    EXPECT_TRUE(card->transform().Find("Close")->gameObject().activeSelf());
    if (watched) {
      // Runs just past the end and waits for Shown and Rewarded before closing, so that the close
      // is not taken for a skip.
      app_.Advance(advert->remaining() + 0.1);
      ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
    }
    advert->Close();
    // got is local to this pass and captured by reference, so all of its results must arrive
    // before the pass ends: three when watched, two when skipped.
    ASSERT_TRUE(StepUntil([&] { return got.size() == (watched ? 3u : 2u); }));
    const std::vector<AdResult> expected =
        watched ? std::vector<AdResult>{AdResult::Shown, AdResult::Rewarded, AdResult::Closed}
                : std::vector<AdResult>{AdResult::Shown, AdResult::Skipped};
    EXPECT_EQ(got, expected);
    app_.Step();
    EXPECT_FALSE(network->card());
  }
}

}  // namespace
}  // namespace Orvex
