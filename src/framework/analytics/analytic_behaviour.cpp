/*
 * Posts its screen name once at start; AnalyticsManager's OnTrackScreen picks the message up from
 * the bus.
 */
#include "framework/analytics/analytic_behaviour.h"

#include "framework/core/message_manager.h"

namespace Orvex {

void AnalyticBehaviour::Start() {
  auto data = std::make_shared<MessageData>();
  (*data)["screenName"] = screenName;
  MessageManager::main().PostNotification("AnalyticsManager.TrackScreen", this, std::move(data));
}

}  // namespace Orvex
