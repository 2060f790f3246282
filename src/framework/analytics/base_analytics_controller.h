#pragma once
// BaseAnalyticsController: the common back end. Each operation becomes one named event, with the
// operation's arguments as its values, handed to TrackEvent, which sends nothing here: a back end
// overrides TrackEvent (the local file) or the operations themselves (the social network's).
//
// Registration: a controller is a component on the facade's object and registers itself with that
// facade when it is created (Awake), exactly once; a controller that registers later (the social
// network's, at Start) overrides RegistersOnCreation.

#include <string>

#include "framework/analytics/analytics_controller.h"
#include "platform/component.h"

namespace Orvex {

class BaseAnalyticsController : public platform::Component, public IAnalyticsController {
 public:
  struct Event {
    static constexpr const char* Show = "Show";
    static constexpr const char* Login = "Login";
    static constexpr const char* Invite = "Invitation";
    static constexpr const char* Share = "Share";
    static constexpr const char* LevelCompleted = "Level_Completed";
    static constexpr const char* AddMoves = "Moves_Added";
    static constexpr const char* CoinsAdded = "Coins_Added";
    static constexpr const char* Rated = "Rated";
    static constexpr const char* RateShown = "Rate_Shown";
    static constexpr const char* RateDeclined = "Rate_Declined";
    static constexpr const char* IAP = "IAP";
    static constexpr const char* Interstitial = "Interstitial";
    static constexpr const char* VideoReward = "Video_Reward";
  };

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

  // Whether this back end sends events off the machine: such controllers receive nothing until the
  // player has answered the consent step.
  virtual bool SendsOffMachine() const { return true; }
  // How the log names this controller.
  virtual const char* ControllerName() const { return "BaseAnalyticsController"; }
  // The player has answered the consent step (main thread).
  virtual void OnConsentAnswered() {}

 protected:
  void Awake() override;
  virtual bool RegistersOnCreation() const { return true; }
  // Registers with the facade on this object, once.
  void RegisterWithFacade();
  bool registered() const { return registered_; }

 private:
  bool registered_ = false;
};

}  // namespace Orvex
