#pragma once
// IAnalyticsController: what every analytics back end receives from the facade, one operation per
// kind of moment. BaseAnalyticsController (base_analytics_controller.h) implements all of them.

#include <string>

#include "platform/app_events.h"

namespace Orvex {

// An event's values by name: whole numbers, numbers and texts.
using AnalyticsValue = platform::AppEventValue;
using AnalyticsParams = platform::AppEventParams;

class IAnalyticsController {
 public:
  virtual ~IAnalyticsController() = default;

  virtual void TrackScreen(const std::string& screenName) = 0;
  virtual void TrackLogin(const std::string& socialNetwork) = 0;
  virtual void TrackInvite(int amount, const std::string& socialNetwork) = 0;
  virtual void TrackShare(const std::string& socialNetwork) = 0;
  virtual void TrackLevelProgression(int currentLevel) = 0;
  virtual void TrackMovesAdded() = 0;
  virtual void TrackObtainedCoins(const std::string& origin, int coins) = 0;
  virtual void TrackRate(const std::string& origin) = 0;
  virtual void TrackShowRatePopup(const std::string& origin) = 0;
  virtual void TrackIAP(const std::string& bundleID, float price, const std::string& currency) = 0;
  virtual void TrackInterstitial(int numAds) = 0;
  virtual void TrackRewardedVideo(int numAds) = 0;
  // eventParams may be null (no map).
  virtual void TrackEvent(const std::string& eventName, const AnalyticsParams* eventParams) = 0;
};

}  // namespace Orvex
