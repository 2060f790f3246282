/*
 * Turns each analytics operation into an event name and, for all but one, a map of its arguments,
 * then passes both to the virtual TrackEvent. The maps are locals handed over by pointer, so an
 * override must copy whatever it keeps after returning. Registration looks for the facade on the
 * controller's own object, either from Awake or when a derived class asks for it later.
 */
#include "framework/analytics/base_analytics_controller.h"

#include <cstdio>
#include <cstdlib>

#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/analytics_text.h"

namespace Orvex {
namespace {

// A price of 0.99f reads 0.99 in the event, not 0.9900000095367432.
double ShortestDecimal(float value) {
  // Seven significant digits drop the noise that widening a float exposes, and strtod then gives
  // the double nearest to that short text. Larger values are rounded too: 12345678 comes back as
  // 12345680.
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return std::strtod(text, nullptr);
}

}  // namespace

void BaseAnalyticsController::Awake() {
  if (RegistersOnCreation()) RegisterWithFacade();
}

void BaseAnalyticsController::RegisterWithFacade() {
  // The flag is set only once a facade was found, so a call made before the facade exists can be
  // repeated later.
  if (registered_) return;
  if (auto* facade = GetComponent<AnalyticsManager>()) {
    facade->RegisterAnalyticsController(this);
    registered_ = true;
  }
}

void BaseAnalyticsController::TrackScreen(const std::string& screenName) {
  const AnalyticsParams params{{"screenName", screenName}};
  // Only the event name is underscored: "Main Menu" gives "Show_Main_Menu", while the screenName
  // value keeps its blank.
  TrackEvent(std::string(Event::Show) + "_" + Underscored(screenName), &params);
}

void BaseAnalyticsController::TrackLogin(const std::string& socialNetwork) {
  const AnalyticsParams params{{"socialNetwork", socialNetwork}};
  TrackEvent(std::string(Event::Login) + "_" + Underscored(socialNetwork), &params);
}

void BaseAnalyticsController::TrackInvite(int amount, const std::string& socialNetwork) {
  const AnalyticsParams params{{"amount", amount}, {"socialNetwork", socialNetwork}};
  TrackEvent(std::string(Event::Invite) + "_" + Underscored(socialNetwork), &params);
}

void BaseAnalyticsController::TrackShare(const std::string& socialNetwork) {
  const AnalyticsParams params{{"socialNetwork", socialNetwork}};
  TrackEvent(std::string(Event::Share) + "_" + Underscored(socialNetwork), &params);
}

void BaseAnalyticsController::TrackLevelProgression(int currentLevel) {
  const AnalyticsParams params{{"level", currentLevel}};
  // The name is the same for every level; the number travels only in the values.
  TrackEvent(Event::LevelCompleted, &params);
}

void BaseAnalyticsController::TrackMovesAdded() {
  // With no arguments to report, the map is null, so overrides of TrackEvent must check before
  // reading it.
  TrackEvent(Event::AddMoves, nullptr);
}

void BaseAnalyticsController::TrackObtainedCoins(const std::string& origin, int coins) {
  const AnalyticsParams params{{"origin", origin}, {"coins", coins}};
  TrackEvent(Event::CoinsAdded, &params);
}

void BaseAnalyticsController::TrackRate(const std::string& origin) {
  const AnalyticsParams params{{"origin", origin}};
  TrackEvent(Event::Rated, &params);
}

void BaseAnalyticsController::TrackShowRatePopup(const std::string& origin) {
  const AnalyticsParams params{{"origin", origin}};
  TrackEvent(Event::RateShown, &params);
}

void BaseAnalyticsController::TrackIAP(const std::string& bundleID, float price,
                                       const std::string& currency) {
  const AnalyticsParams params{
      {"bundleID", bundleID}, {"price", ShortestDecimal(price)}, {"currency", currency}};
  TrackEvent(Event::IAP, &params);
}

void BaseAnalyticsController::TrackInterstitial(int numAds) {
  const AnalyticsParams params{{"numAds", numAds}};
  // The count is part of the name, so 100 adverts give "Interstitial_100", distinct from
  // "Interstitial_200".
  TrackEvent(std::string(Event::Interstitial) + "_" + std::to_string(numAds), &params);
}

void BaseAnalyticsController::TrackRewardedVideo(int numAds) {
  const AnalyticsParams params{{"numAds", numAds}};
  TrackEvent(std::string(Event::VideoReward) + "_" + std::to_string(numAds), &params);
}

// Empty rather than pure, so a back end may override the operations alone; those it leaves as they
// are end here without effect.
void BaseAnalyticsController::TrackEvent(const std::string&, const AnalyticsParams*) {}

}  // namespace Orvex
