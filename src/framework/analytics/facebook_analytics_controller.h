#pragma once
// FacebookAnalyticsController: sends the facade's events as the social network's app events
// (through platform::AppEvents; the desktop's stand-in keeps them in memory and sends nothing).
//
// It registers with the facade when it starts, and only when "Facebook" is among the settings'
// providers; otherwise it switches itself off. The library is initialised once the player has
// answered the consent step, and told that the app was activated.

#include "framework/analytics/base_analytics_controller.h"

namespace Orvex {

class FacebookAnalyticsController : public BaseAnalyticsController {
 public:
  void TrackScreen(const std::string& screenName) override;
  void TrackLogin(const std::string& socialNetwork) override;
  void TrackInvite(int amount, const std::string& socialNetwork) override;
  void TrackShare(const std::string& socialNetwork) override;
  void TrackLevelProgression(int currentLevel) override;
  void TrackMovesAdded() override;
  void TrackObtainedCoins(const std::string& origin, int coins) override;
  void TrackRate(const std::string& origin) override;
  void TrackShowRatePopup(const std::string& origin) override;
  void TrackIAP(const std::string& bundleID, float price, const std::string& currency) override;
  void TrackInterstitial(int numAds) override;
  void TrackRewardedVideo(int numAds) override;
  void TrackEvent(const std::string& eventName, const AnalyticsParams* eventParams) override;

  const char* ControllerName() const override { return "FacebookAnalyticsController"; }
  void OnConsentAnswered() override;

 protected:
  bool RegistersOnCreation() const override { return false; }
  void Start() override;

 private:
  // Initialising already talks to the network: only once the player has answered.
  void Initialize();
  void LogEvent(const std::string& name, const AnalyticsParams* params = nullptr);
  bool initialized_ = false;
};

// The other network's controller: the base behaviour, which sends nothing. The facade never adds
// it; a scene may.
class FirebaseAnalyticsController : public BaseAnalyticsController {
 public:
  const char* ControllerName() const override { return "FirebaseAnalyticsController"; }
};

}  // namespace Orvex
