#pragma once
// AnalyticBehaviour: the screen tag. When its screen starts it posts
// "AnalyticsManager.TrackScreen" with {"screenName": screenName}, itself as the sender.

#include <string>

#include "platform/component.h"

namespace Orvex {

class AnalyticBehaviour : public platform::Component {
 public:
  std::string screenName;

 protected:
  void Start() override;
};

}  // namespace Orvex
