/*
 * Chooses an advert network for each request, passes the request on and brings the result back to
 * the game. The static operations find the live facade and forward to its members, which check the
 * settings and the no-ads option before Pick searches the registered adapters. Callbacks are
 * wrapped on the way out, so that a result first updates the music, analytics and the facade's own
 * state, and then reaches the caller. Awake must claim the single instance before Start creates
 * adapters or OnEnable subscribes to the bus, since both do nothing on a component that is not the
 * instance.
 */
#include "framework/ads/advertisement_manager.h"

#include <algorithm>
#include <cmath>

#include "framework/ads/ad_adapter.h"
#include "framework/ads/admob_bidding_manager.h"
#include "framework/core/dispatcher.h"
#include "framework/storage/player_prefs.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/single_instance.h"

namespace Orvex {

using platform::Log;

namespace {

constexpr const char* kCurrency = "virtual_currency";

void Post(const char* message) {
  MessageManager::main().PostNotification(message);
}

// Music and analytics hear of an interstitial's result.
void PostInterstitialResult(AdResult result) {
  switch (result) {
    case AdResult::Finished:
      // Only a finished interstitial is tracked; the other closing results just bring the music
      // back.
      Post(AdvertisementManager::kTrackInterstitial);
      Post(AdvertisementManager::kUnpauseMusic);
      break;
    case AdResult::Skipped:
    case AdResult::Failed:
    case AdResult::NotReady:
    case AdResult::Closed:
      Post(AdvertisementManager::kUnpauseMusic);
      break;
    // Neither result ends the advert, so the music stays paused until a closing one arrives.
    case AdResult::Rewarded:
    case AdResult::Shown:
      break;
  }
}

// True for the results after which a rewarded video is over.
bool EndsVideo(AdResult result) {
  // A video may report Shown, Rewarded and then Closed; only the last of these counts as its end.
  return result != AdResult::Rewarded && result != AdResult::Shown;
}

// Reuses an adapter already on the object, so a provider listed twice still gets one component.
// The enabling matters for a component that was switched off beforehand.
template <typename T>
void EnsureAdapter(platform::GameObject& object) {
  T* adapter = object.GetComponent<T>();
  if (!adapter) adapter = object.AddComponent<T>();
  adapter->SetEnabled(true);
}

}  // namespace

const char* ToString(AdResult result) {
  switch (result) {
    case AdResult::Finished:
      return "Finished";
    case AdResult::Skipped:
      return "Skipped";
    case AdResult::Failed:
      return "Failed";
    case AdResult::NotReady:
      return "NotReady";
    case AdResult::Closed:
      return "Closed";
    case AdResult::Rewarded:
      return "Rewarded";
    case AdResult::Shown:
      return "Shown";
  }
  // Reached only by a number cast to AdResult from outside the enumeration. Leaving default out of
  // the switch lets compilers warn when a new result has no case.
  return "Unknown";
}

// [SECTION] Life of the facade.

AdvertisementManager* AdvertisementManager::Instance() {
  return platform::SingleInstance<AdvertisementManager>::Get();
}

void AdvertisementManager::Awake() {
  // A copy that fails to claim the role leaves here, before it takes settings or adds a
  // dispatcher.
  if (!platform::SingleInstance<AdvertisementManager>::Claim(this, /*keepAcrossScenes=*/true)) {
    return;
  }
  // This is a copy, so later changes to the shared settings do not reach the facade. A value set
  // before Awake is kept.
  if (!settings) settings = OrvexSettings::Instance();
  // Results come back through the dispatcher; without one they would wait forever.
  if (!Dispatcher::instance()) gameObject()->AddComponent<Dispatcher>();
}

void AdvertisementManager::Start() {
  // A copy that lost the claim must not create a second set of adapters.
  if (Instance() != this) return;
  CreateAdapters();
}

void AdvertisementManager::CreateAdapters() {
  const OrvexSettings& config = Settings();
  if (config.advertisementProviders.empty()) {
    Log::Error("No Advertisement Providers selected on Settings file!");
    return;
  }
  platform::GameObject& object = *gameObject();
  // This loop only puts the components on the object. Each adapter enters adManagers_ later, from
  // its own Start, so the list can still be empty when the loop ends.
  for (const AdvertisementProviders provider : config.advertisementProviders) {
    Log::Info(std::string("Provider: ") + ToString(provider));
    switch (provider) {
      case AdvertisementProviders::Zenkor:
        EnsureAdapter<ZenkorManager>(object);
        break;
      // This provider gets a log entry and no component; the loop carries on with the next one.
      case AdvertisementProviders::AdMob:
        Log::Error("The selected Provider has no associated Manager.");
        break;
      case AdvertisementProviders::Ironsource:
        EnsureAdapter<IronsourceManager>(object);
        break;
      case AdvertisementProviders::UnityAds:
        EnsureAdapter<UnityAdsManager>(object);
        break;
      case AdvertisementProviders::Chartboost:
        EnsureAdapter<ChartboostManager>(object);
        break;
      case AdvertisementProviders::AppLovin:
        EnsureAdapter<AppLovinManager>(object);
        break;
      case AdvertisementProviders::AdMobBidding:
        EnsureAdapter<AdmobBiddingManager>(object);
        break;
      case AdvertisementProviders::Desktop:
        EnsureAdapter<DesktopAdsManager>(object);
        break;
    }
    Log::Info(std::string("Orvex.AdvertisementManager test enabled : ") +
              (config.activateTest ? "True" : "False"));
  }
}

void AdvertisementManager::OnEnable() {
  // The observing_ flag keeps a repeated enable from subscribing twice, which would make one bus
  // message start two requests.
  if (Instance() != this || observing_) return;
  observing_ = true;
  MessageManager& bus = MessageManager::main();
  bus.AddObserver("AdvertisementManager.ShowInterstitial",
                  MessageObserver::Of(this, &AdvertisementManager::OnShowInterstitialMessage));
  bus.AddObserver("AdvertisementManager.ShowRewarded",
                  MessageObserver::Of(this, &AdvertisementManager::OnShowRewardedMessage));
  bus.AddObserver("IAPManager.PurchaseSuccess",
                  MessageObserver::Of(this, &AdvertisementManager::OnPurchaseSuccess));
}

void AdvertisementManager::OnDisable() {
  // Tests the flag and not Instance(), so whichever component subscribed also unsubscribes. The
  // names and methods below must mirror those in OnEnable, or an observer would stay behind on the
  // bus.
  if (!observing_) return;
  observing_ = false;
  MessageManager& bus = MessageManager::main();
  bus.RemoveObserver("AdvertisementManager.ShowInterstitial",
                     MessageObserver::Of(this, &AdvertisementManager::OnShowInterstitialMessage));
  bus.RemoveObserver("AdvertisementManager.ShowRewarded",
                     MessageObserver::Of(this, &AdvertisementManager::OnShowRewardedMessage));
  bus.RemoveObserver("IAPManager.PurchaseSuccess",
                     MessageObserver::Of(this, &AdvertisementManager::OnPurchaseSuccess));
}

void AdvertisementManager::OnDestroy() {
  platform::SingleInstance<AdvertisementManager>::Release(this);
}

void AdvertisementManager::OnApplicationPause(bool) {
  FlushPreferences();
}

void AdvertisementManager::OnApplicationQuit() {
  FlushPreferences();
}

void AdvertisementManager::FlushPreferences() {
  // WillShowInterstitialAt stores its opportunity count without flushing, so the flush on pause
  // and on quit is where this class pushes it out.
  Dispatcher::InvokeAsync([] { Pellow::PlayerPrefs::Flush(); });
}

const OrvexSettings& AdvertisementManager::Settings() const {
  // The shared settings answer for as long as the facade has no copy of its own, for instance
  // before Awake.
  return settings ? *settings : OrvexSettings::Instance();
}

// [SECTION] Adapters and mediation.

void AdvertisementManager::RegisterAdManager(IAdManager* adManager) {
  if (!adManager) return;
  // Removing first makes a second registration move the adapter instead of listing it twice, which
  // would give it two turns in the search.
  UnregisterAdManager(adManager);
  const int order = adManager->Order();
  // AdAdapter::Start disables an unlisted adapter before it registers, so this slot serves an
  // IAdManager that registers itself with a negative order. There is one slot, and the latest
  // registration takes it.
  if (order < 0) {
    fallbackManager_ = adManager;
    return;
  }
  // The clamp keeps the insertion inside the list: order 2 arriving while the list is empty goes
  // to index 0, and order 0 arriving next pushes it to index 1.
  const size_t index = std::min(static_cast<size_t>(order), adManagers_.size());
  adManagers_.insert(adManagers_.begin() + static_cast<std::ptrdiff_t>(index), adManager);
}

void AdvertisementManager::UnregisterAdManager(IAdManager* adManager) {
  // The list holds plain pointers and owns nothing, so an adapter must be taken out before it is
  // destroyed. A pointer that is not listed changes nothing.
  adManagers_.erase(std::remove(adManagers_.begin(), adManagers_.end(), adManager),
                    adManagers_.end());
  if (fallbackManager_ == adManager) fallbackManager_ = nullptr;
}

namespace {

// Search is private to the facade, so its value comes in as an int. The cases rely on its
// declaration order: Interstitial 0, Rewarded 1, Banner 2. Reordering the enumeration would ask
// adapters about the wrong kind of advert.
bool Ready(IAdManager& adapter, int search) {
  switch (search) {
    case 0:
      return adapter.isInterstitialReady();
    case 1:
      return adapter.IsRewardedVideoReady();
    default:
      return adapter.IsBannerReady();
  }
}

}  // namespace

// Unlike Pick, this leaves the start indices alone, so asking about readiness does not disturb the
// rotation.
bool AdvertisementManager::AnyReady(Search search) {
  const int kind = static_cast<int>(search);
  for (IAdManager* adapter : adManagers_) {
    if (Ready(*adapter, kind)) return true;
  }
  return fallbackManager_ && Ready(*fallbackManager_, kind);
}

IAdManager* AdvertisementManager::Pick(Search search, const std::string& what) {
  const int kind = static_cast<int>(search);
  // A reference, so the mediation switch at the end writes back to the index of this kind of
  // advert only.
  int& start = search == Search::Interstitial ? nextIndexForInterstitial
               : search == Search::Rewarded   ? nextIndexForRewarded
                                              : nextIndexForBanner;
  const int count = static_cast<int>(adManagers_.size());
  IAdManager* chosen = nullptr;
  int i = start;
  // Looks at each adapter at most once and wraps at the end: with 3 adapters and start 2 the order
  // is 2, 0, 1. The range check also brings back a start index that lies outside the list, as
  // after an adapter has left.
  for (int tries = 0; tries < count; ++tries, ++i) {
    if (i >= count || i < 0) i = 0;
    if (Ready(*adManagers_[static_cast<size_t>(i)], kind)) {
      chosen = adManagers_[static_cast<size_t>(i)];
      Log::Info("ORVEX: " + what + " from provider " + std::to_string(i));
      break;
    }
  }
  // The fallback is asked only when no listed adapter is ready, whatever the mediation type.
  if (!chosen && fallbackManager_ && Ready(*fallbackManager_, kind)) {
    chosen = fallbackManager_;
    Log::Info("ORVEX: " + what + " from fallback provider");
  }
  // The start index moves even when nothing was ready. Sequential steps on from the old start and
  // not from the adapter chosen: with 3 adapters, start 0 and adapter 2 chosen, the next search
  // begins at 1. After start 2 it returns to 0.
  switch (mediationType) {
    case MediationType::Random:
      start = count > 0 ? platform::Random::Range(0, count) : 0;
      break;
    case MediationType::Sequential:
      start = count > 0 && start + 1 < count ? start + 1 : 0;
      break;
    case MediationType::FirstServed:
      start = 0;
      break;
  }
  return chosen;
}

// [SECTION] Interstitials.

bool AdvertisementManager::IsPrimeNumber(int number) {
  // Everything below 4 counts as prime here, including 0, 1 and negative numbers, so with the
  // primes selector levels 1 to 3 bring no interstitial.
  if (number < 4) return true;
  // A composite number has a divisor no greater than its square root. For 9 the limit is 3 and 9 %
  // 3 is 0, so it is not prime; for 7 the root 2.65 rounds up to 3, neither 2 nor 3 divides it,
  // and it is prime.
  const int limit = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(number))));
  for (int divisor = 2; divisor <= limit; ++divisor) {
    if (number % divisor == 0) return false;
  }
  return true;
}

bool AdvertisementManager::InterstitialReady() {
  // Pacing plays no part in this answer: an advert can be ready at a level where
  // WillShowInterstitialAt says no.
  if (!EnableInterstitial() || isNoAdsPurchased()) return false;
  return AnyReady(Search::Interstitial);
}

bool AdvertisementManager::WillShowInterstitialAt(int currentLevel) {
  if (!EnableInterstitial() || isNoAdsPurchased()) return false;
  // Without a real level, each call adds one to a stored count, so a mere query counts too. With
  // fromLevel 3 and no stored count, the first two calls answer false and the third true; later
  // calls stay true, as nothing in this class resets the count.
  if (currentLevel <= 0) {
    const int count = Pellow::PlayerPrefs::GetInt(kLevelsKey, 0) + 1;
    Pellow::PlayerPrefs::SetInt(kLevelsKey, count);
    return count >= Level();
  }
  // The primes selector replaces the fromLevel rule entirely: levels 4, 6, 8, 9 and 10 pass, while
  // 5, 7 and 11 do not.
  if (usePrimesSelector) return !IsPrimeNumber(currentLevel);
  return currentLevel >= Level();
}

InterstitialCallback AdvertisementManager::InterstitialHandler(InterstitialCallback callback) {
  return [callback = std::move(callback)](AdResult result) {
    // Networks report on threads of their own: the bus, the music and the caller hear on the main.
    Dispatcher::InvokeAsync([callback, result] {
      // The unpause goes out before the callback runs, so if the callback starts another advert,
      // the pause for that one comes last and holds.
      PostInterstitialResult(result);
      if (callback) callback(result);
    });
  };
}

bool AdvertisementManager::ShowInterstitialFrom(
    InterstitialCallback callback,
    const std::function<void(IAdManager&, InterstitialCallback)>& show) {
  // Wrapped before the search, so that a failure to find a network reaches the caller by the same
  // route as a network's own result.
  InterstitialCallback handler = InterstitialHandler(std::move(callback));
  IAdManager* chosen = Pick(Search::Interstitial, "Interstitial");
  if (!chosen) {
    Log::Info("ORVEX: NO Interstitial ready");
    // Here the caller gets both a Failed result and false, whereas a request refused earlier by
    // the settings, the pacing or the no-ads option gets false alone.
    handler(AdResult::Failed);
    return false;
  }
  // Paused before the network is asked: a network may answer at once.
  Post(kPauseMusic);
  show(*chosen, std::move(handler));
  return true;
}

bool AdvertisementManager::ShowPacedInterstitial(int currentLevel, InterstitialCallback callback,
                                                 InterstitialKind kind) {
  // WillShowInterstitialAt is virtual, so the second test keeps the no-ads option in force
  // whatever an override answers.
  if (!WillShowInterstitialAt(currentLevel) || isNoAdsPurchased()) return false;
  return ShowInterstitialFrom(std::move(callback),
                              [kind](IAdManager& adapter, InterstitialCallback handler) {
                                adapter.ShowInterstitialByKind(kind, std::move(handler));
                              });
}

bool AdvertisementManager::ShowInterstitial(IAdPermission& adPermission,
                                            InterstitialCallback callback,
                                            const std::string& zone) {
  AdvertisementManager* facade = Instance();
  if (!facade || !facade->EnableInterstitial() || facade->isNoAdsPurchased()) return false;
  // The permission is asked last, so its CanShow does not run for a request that the settings or
  // the no-ads option already refuse.
  if (!adPermission.CanShow(zone)) return false;
  return facade->ShowInterstitialFrom(std::move(callback),
                                      [zone](IAdManager& adapter, InterstitialCallback handler) {
                                        adapter.ShowInterstitialByZone(zone, std::move(handler));
                                      });
}

// [SECTION] Rewarded videos.

bool AdvertisementManager::RewardedVideoReady() {
  if (!EnableRewardedVideo()) return false;
  // A development build reports a video even with no network ready. ShowRewarded then answers such
  // a request with Rewarded, so the payout can be tried without a real advert.
  if (platform::Device::IsDevelopmentBuild()) return true;
  return AnyReady(Search::Rewarded);
}

RewardedAdCallback AdvertisementManager::RewardedHandler(RewardedAdCallback callback) {
  // A result can arrive after the facade is gone. The Ref is checked when the result is handled,
  // and the unpause and the callback still go ahead without a facade.
  platform::Ref<AdvertisementManager> self = this;
  return [self, callback = std::move(callback)](AdResult result, const std::string& type,
                                                double amount) {
    Dispatcher::InvokeAsync([self, callback, result, type, amount] {
      if (result == AdResult::Rewarded) Post(kTrackRewardedVideo);
      if (EndsVideo(result)) {
        Post(kUnpauseMusic);
        // Cleared before the callback runs, so the callback may itself ask for the next video.
        // Rewarded alone does not clear it, as the video's end is still to come.
        if (AdvertisementManager* facade = self.get()) facade->rewardedInProgress_ = false;
      }
      if (callback) callback(result, type, amount);
    });
  };
}

bool AdvertisementManager::ShowRewarded(RewardedAdCallback callback) {
  if (!EnableRewardedVideo()) return false;
  // The second request's callback is dropped without a call; only the return value tells the
  // caller.
  if (rewardedInProgress_) {
    Log::Info("ORVEX: a Rewarded Video is already on its way; nothing more starts");
    return false;
  }
  RewardedAdCallback handler = RewardedHandler(std::move(callback));
  IAdManager* chosen = Pick(Search::Rewarded, "Rewarded Video");
  if (!chosen) {
    Log::Info("ORVEX: Rewarded Video not shown ");
    // The callback gets a result although the function returns false, so a caller must not read
    // false as a sign that nothing will be paid: a development build passes Rewarded here.
    handler(platform::Device::IsDevelopmentBuild() ? AdResult::Rewarded : AdResult::Failed,
            kCurrency, 1.0);
    return false;
  }
  // Must be set before the network is asked. A network that answers at once clears the flag inside
  // the call, and setting it afterwards would leave it true and block every later video.
  rewardedInProgress_ = true;
  Post(kPauseMusic);
  chosen->ShowRewardedVideo(std::move(handler));
  return true;
}

// [SECTION] Banners.

float AdvertisementManager::ReservedBannerHeight() {
  AdvertisementManager* facade = Instance();
  if (!facade || !facade->EnableBanner() || facade->isNoAdsPurchased()) return 0;
  // A banner anywhere but at the bottom takes no space from the bottom of the canvas.
  if (facade->bannerPosition() != BannerPosition::bottom) return 0;
  return facade->AnyReady(Search::Banner) ? GetBannerHeightInPixels() : 0;
}

bool AdvertisementManager::IsBannerReady() {
  AdvertisementManager* facade = Instance();
  return facade && facade->EnableBanner() && facade->AnyReady(Search::Banner);
}

bool AdvertisementManager::ShowBanner() {
  AdvertisementManager* facade = Instance();
  if (!facade) {
    Log::Warning("Orvex.AdvertisementManager has not been initialized.");
    return false;
  }
  if (!facade->EnableBanner()) {
    Log::Warning("Banner are not enabled in " + facade->gameObject()->name());
    return false;
  }
  if (facade->isNoAdsPurchased()) return false;
  // Picked only after the refusals above, so a refused request does not move the rotation.
  IAdManager* chosen = facade->Pick(Search::Banner, "Banner");
  if (!chosen) {
    Log::Info("ORVEX: Banner not shown ");
    return false;
  }
  chosen->ShowBanner(facade->bannerPosition());
  Post(kShowBannerMessage);
  return true;
}

void AdvertisementManager::HideBanner() {
  AdvertisementManager* facade = Instance();
  if (!facade) {
    Log::Warning("Orvex.AdvertisementManager has not been initialized.");
    return;
  }
  if (!facade->EnableBanner()) {
    Log::Warning("Banner are not enabled in " + facade->gameObject()->name());
    return;
  }
  // The facade keeps no record of which adapter shows the banner, so each one in the list is told
  // to hide.
  for (IAdManager* adapter : facade->adManagers_) adapter->HideBanner();
}

// [SECTION] No-ads, consent and test windows.

void AdvertisementManager::NoAdsPurchased() {
  // Recorded before the banner is hidden, so a ShowBanner that follows is already refused.
  NoAds::Purchase();
  HideBanner();
}

bool AdvertisementManager::isNoAdsPurchased() const {
  return NoAds::IsPurchased();
}

void AdvertisementManager::ShowConsentWindow(int index) {
  AdvertisementManager* facade = Instance();
  // The index is a position in adManagers_, not a provider's enumeration value. One outside the
  // list is ignored.
  if (!facade || index < 0 || index >= static_cast<int>(facade->adManagers_.size())) return;
  facade->adManagers_[static_cast<size_t>(index)]->ShowConsentWindow();
}

void AdvertisementManager::ShowAdvertisementTest(int index) {
  AdvertisementManager* facade = Instance();
  if (!facade || index < 0 || index >= static_cast<int>(facade->adManagers_.size())) return;
  facade->adManagers_[static_cast<size_t>(index)]->ShowMediationTest();
}

// [SECTION] Bus.

void AdvertisementManager::OnShowInterstitialMessage(Message& message) {
  const int* level = message.Get<int>("level");
  const InterstitialCallback* callback = message.Get<InterstitialCallback>("callback");
  // A message without a level is treated as level 0 and so counts an opportunity. A missing
  // callback becomes an empty one, which the handler skips.
  ShowInterstitial(level ? *level : 0, callback ? *callback : nullptr, InterstitialKind::Any);
}

void AdvertisementManager::OnShowRewardedMessage(Message& message) {
  const RewardedAdCallback* callback = message.Get<RewardedAdCallback>("callback");
  ShowRewardedVideo(callback ? *callback : nullptr);
}

// The purchase manager records the no-ads option (its product, or any sale when every sale stops
// adverts) before it reports the success: a banner on screen goes at once.
void AdvertisementManager::OnPurchaseSuccess(Message&) {
  // Runs after every successful purchase, so the option is checked first; a sale that does not
  // grant it leaves the banner in place.
  if (isNoAdsPurchased()) HideBanner();
}

// [SECTION] Static entry points.

bool AdvertisementManager::IsInterstitialReady() {
  AdvertisementManager* facade = Instance();
  return facade && facade->InterstitialReady();
}

bool AdvertisementManager::WillShowInterstitial(int currentLevel) {
  AdvertisementManager* facade = Instance();
  return facade && facade->WillShowInterstitialAt(currentLevel);
}

bool AdvertisementManager::ShowInterstitial(int currentLevel, InterstitialCallback callback,
                                            InterstitialKind kind) {
  AdvertisementManager* facade = Instance();
  // The facade's member is virtual, so a subclass that holds the instance can replace the decision
  // without any change for callers.
  return facade && facade->ShowPacedInterstitial(currentLevel, std::move(callback), kind);
}

bool AdvertisementManager::IsRewardedVideoReady() {
  AdvertisementManager* facade = Instance();
  // AdButton asks this about five times a second, so the members behind it should stay cheap and
  // free of side effects.
  return facade && facade->RewardedVideoReady();
}

bool AdvertisementManager::ShowRewardedVideo(RewardedAdCallback callback) {
  AdvertisementManager* facade = Instance();
  return facade && facade->ShowRewarded(std::move(callback));
}

}  // namespace Orvex
