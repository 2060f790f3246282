/*
 * Maps the facade's tracking calls to named app events and passes them to platform::AppEvents.
 * Start decides whether the controller takes part at all, then registers it. Initialize runs its
 * work once, either from Start when consent is already answered or later from OnConsentAnswered.
 * Plain events go through LogEvent with a fixed value, while invitations and purchases call the
 * library directly because they carry an amount.
 */
#include "framework/analytics/facebook_analytics_controller.h"

#include <algorithm>

#include "framework/analytics/analytics_manager.h"
#include "platform/log.h"

namespace Orvex {
namespace {

// The value sent with each LogEvent call, so a sum over such events equals their count.
constexpr double kValueToSum = 1.0;

platform::AppEvents& Library() {
  return platform::AppEvents::Current();
}

}  // namespace

void FacebookAnalyticsController::Start() {
  const AnalyticsManager* facade = GetComponent<AnalyticsManager>();
  // Without a facade the list is empty, the search fails and the controller switches off. Binding
  // to a const reference keeps the temporary list alive until Start returns.
  const auto& providers = facade ? facade->Providers() : std::vector<AnalyticsProviders>{};
  if (std::find(providers.begin(), providers.end(), AnalyticsProviders::Facebook) ==
      providers.end()) {
    // Only this controller goes: the facade and its other controllers share the object.
    SetEnabled(false);
    return;
  }
  // Registration comes first because OnConsentAnswered acts only on a registered controller; a
  // player who answers later is picked up there.
  RegisterWithFacade();
  if (AnalyticsManager::ConsentAnswered()) Initialize();
}

void FacebookAnalyticsController::OnConsentAnswered() {
  if (registered()) Initialize();
}

void FacebookAnalyticsController::Initialize() {
  if (initialized_) return;
  // Set before Init is called, so a second call returns early even if the callback has not run
  // yet.
  initialized_ = true;
  if (Library().IsInitialized()) {
    Library().ActivateApp();
  } else {
    // Activation waits for the callback, since the library is not initialised before then.
    Library().Init([] { Library().ActivateApp(); });
    platform::Log::Info("Initialize Facebook from Analytics");
  }
}

void FacebookAnalyticsController::LogEvent(const std::string& name, const AnalyticsParams* params) {
  Library().LogAppEvent(name, kValueToSum, params);
}

void FacebookAnalyticsController::TrackScreen(const std::string& screenName) {
  const AnalyticsParams params{{"screenName", screenName}};
  LogEvent(Event::Show, &params);
}

void FacebookAnalyticsController::TrackLogin(const std::string&) {
  LogEvent(Event::Login);
}

void FacebookAnalyticsController::TrackInvite(int amount, const std::string&) {
  // Sends the amount as the value to sum: inviting 5 friends adds 5, where LogEvent would add 1.
  Library().LogAppEvent("Friends_Invited", static_cast<double>(amount), nullptr);
}

void FacebookAnalyticsController::TrackShare(const std::string&) {
  LogEvent(Event::Share);
}

void FacebookAnalyticsController::TrackLevelProgression(int currentLevel) {
  const AnalyticsParams params{{"fb_level", currentLevel}};
  LogEvent("fb_mobile_level_achieved", &params);
}

void FacebookAnalyticsController::TrackMovesAdded() {
  LogEvent(Event::AddMoves);
}

void FacebookAnalyticsController::TrackObtainedCoins(const std::string& origin, int coins) {
  const AnalyticsParams params{{"origin", origin}, {"coins", coins}};
  LogEvent(Event::CoinsAdded, &params);
}

void FacebookAnalyticsController::TrackRate(const std::string& origin) {
  const AnalyticsParams params{{"origin", origin}};
  LogEvent("fb_mobile_rate", &params);
}

void FacebookAnalyticsController::TrackShowRatePopup(const std::string&) {
  LogEvent("Rate_Popup");
}

void FacebookAnalyticsController::TrackIAP(const std::string&, float price,
                                           const std::string& currency) {
  Library().LogPurchase(static_cast<double>(price), currency);
}

void FacebookAnalyticsController::TrackInterstitial(int numAds) {
  // The number becomes part of the event name, so numAds 5 logs "Ads_Interstitial_5", an event of
  // its own.
  LogEvent("Ads_Interstitial_" + std::to_string(numAds));
}

void FacebookAnalyticsController::TrackRewardedVideo(int numAds) {
  LogEvent("Ads_Rewarded_" + std::to_string(numAds));
}

void FacebookAnalyticsController::TrackEvent(const std::string& eventName,
                                             const AnalyticsParams* eventParams) {
  LogEvent(eventName, eventParams);
}

}  // namespace Orvex
