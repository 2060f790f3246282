#pragma once
// Orvex::AdvertisementManager: the one entry point through which the game shows adverts.
//
// The game calls only the static operations. Each first looks for the live facade (Instance()) and
// answers false, or does nothing, when there is none, so a build or a scene without adverts plays
// on as if every advert had been refused. Nothing is ever raised to the caller.
//
// The facade is a component on the framework's managers object. When it starts it creates one
// adapter per advert network listed in the settings, in that order; the adapters register
// themselves. It mediates between them (the first ready one wins, searching from a rotating
// index), paces interstitials by level, remembers a bought no-ads option, and asks the music to
// pause around full-screen adverts through the bus.
//
// Results: adapters may report on a network thread. Everything a result causes (bus messages,
// music, the caller's callback) is handed to the main thread through the Dispatcher, so callers
// always hear on the main thread: at once when the report came on it, else at the next frame.
//
// Rewarded videos for the game's offers (more moves, free Gems, shop and wheel videos):
//   if (Orvex::AdvertisementManager::IsRewardedVideoReady()) ... enable the button
//   Orvex::AdvertisementManager::ShowRewardedVideo([](Orvex::AdResult r, const std::string&,
//                                                     double) { if (r == Rewarded) pay(); });
// While one video is on its way, a second request starts nothing and answers false (a second tap
// on a video button). Rewarded arrives at most once per video; keep the payout independent of the
// popup that asked, since the popup may close before the result comes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ads/ad_result.h"
#include "framework/ads/i_ad_manager.h"
#include "framework/ads/no_ads.h"
#include "framework/core/message_manager.h"
#include "framework/core/orvex_settings.h"
#include "platform/component.h"

namespace Orvex {

class AdvertisementManager : public platform::Component {
 public:
  enum class MediationType : int { FirstServed = 0, Sequential = 1, Random = 2 };

  static constexpr const char* kNoAdsKey = NoAds::kKey;
  static constexpr const char* kLevelsKey = "ORVEX_levels";
  static constexpr const char* kPauseMusic = "AdvertisementManager.PauseMusic";
  static constexpr const char* kUnpauseMusic = "AdvertisementManager.UnpauseMusic";
  static constexpr const char* kShowBannerMessage = "AdvertisementManager.ShowBanner";
  static constexpr const char* kTrackInterstitial = "AnalyticsManager.TrackInterstitial";
  static constexpr const char* kTrackRewardedVideo = "AnalyticsManager.TrackRewardedVideo";

  // Scene values.
  bool usePrimesSelector = true;
  MediationType mediationType = MediationType::FirstServed;
  int nextIndexForInterstitial = 0, nextIndexForRewarded = 0, nextIndexForBanner = 0;
  // The settings in use; taken from OrvexSettings::Instance() when the facade awakes unless set.
  std::optional<OrvexSettings> settings;

  // The live facade, or null when none exists.
  static AdvertisementManager* Instance();

  static bool IsInterstitialReady();
  // The pacing rule for an interstitial at this level; a level <= 0 counts an opportunity.
  static bool WillShowInterstitial(int currentLevel);
  // A paced interstitial; false (callback not called) when it is refused.
  static bool ShowInterstitial(int currentLevel, InterstitialCallback callback,
                               InterstitialKind kind);
  // An unpaced interstitial guarded by the caller's permission.
  static bool ShowInterstitial(IAdPermission& adPermission, InterstitialCallback callback,
                               const std::string& zone);
  static bool IsRewardedVideoReady();
  // True when a network was asked to show a video; its results go to callback.
  static bool ShowRewardedVideo(RewardedAdCallback callback);
  static bool IsBannerReady();
  static bool ShowBanner();
  static void HideBanner();
  static float GetBannerHeightInPixels() { return 80; }
  // The canvas height screens keep free at the bottom for the banner: 80 while banners may show
  // (a facade, banners on, no no-ads), else 0.
  static float ReservedBannerHeight();
  static void ShowConsentWindow(int index);
  static void ShowAdvertisementTest(int index);
  static bool IsPrimeNumber(int number);

  // Each adapter calls this when it starts; its Order places it in the list.
  void RegisterAdManager(IAdManager* adManager);
  void UnregisterAdManager(IAdManager* adManager);
  // The no-ads option (Orvex::NoAds, which the purchase manager also writes): no interstitial and
  // no banner from then on; rewarded videos stay.
  void NoAdsPurchased();
  bool isNoAdsPurchased() const;
  const std::vector<IAdManager*>& adManagers() const { return adManagers_; }
  IAdManager* fallbackManager() const { return fallbackManager_; }
  // A rewarded video was shown and has not reported its end yet.
  bool rewardedVideoInProgress() const { return rewardedInProgress_; }

  const OrvexSettings& Settings() const;
  bool EnableInterstitial() const { return Settings().enableInterstitial; }
  bool EnableRewardedVideo() const { return Settings().enableRewardedVideo; }
  bool EnableBanner() const { return Settings().enableBanner; }
  bool UsePrimesSelector() const { return usePrimesSelector; }
  int Level() const { return Settings().fromLevel; }
  BannerPosition bannerPosition() const { return Settings().bannerPosition; }
  int videoRewardAmount() const { return Settings().videoRewardAmount; }

 protected:
  // The first facade takes the role; a later copy destroys its object.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The mediation behind the static operations (tests may stand in for it).
  virtual bool InterstitialReady();
  virtual bool WillShowInterstitialAt(int currentLevel);
  virtual bool ShowPacedInterstitial(int currentLevel, InterstitialCallback callback,
                                     InterstitialKind kind);
  virtual bool RewardedVideoReady();
  virtual bool ShowRewarded(RewardedAdCallback callback);

 private:
  enum class Search { Interstitial, Rewarded, Banner };
  // The first ready adapter from the start index, else the ready fallback, else null; moves the
  // start index by the mediation type. Logs the choice with what.
  IAdManager* Pick(Search search, const std::string& what);
  bool AnyReady(Search search);
  bool ShowInterstitialFrom(InterstitialCallback callback,
                            const std::function<void(IAdManager&, InterstitialCallback)>& show);
  InterstitialCallback InterstitialHandler(InterstitialCallback callback);
  RewardedAdCallback RewardedHandler(RewardedAdCallback callback);
  void CreateAdapters();
  void FlushPreferences();
  void OnShowInterstitialMessage(Message& message);
  void OnShowRewardedMessage(Message& message);
  void OnPurchaseSuccess(Message& message);

  std::vector<IAdManager*> adManagers_;
  IAdManager* fallbackManager_ = nullptr;
  bool rewardedInProgress_ = false;
  bool observing_ = false;
};

}  // namespace Orvex
