/*
 * Runs one endless sequence from Start that polls rewarded-video readiness and switches the
 * button's children on or off between waits.
 */
#include "framework/ads/ad_button.h"

#include "framework/ads/advertisement_manager.h"
#include "platform/game_object.h"

namespace Orvex {

void AdButton::Start() {
  StartSequence(Follow());
}

platform::Sequence AdButton::Follow() {
  for (;;) {
    const bool ready = AdvertisementManager::IsRewardedVideoReady();
    for (const auto& child : gameObject()->children()) child->SetActive(ready);
    co_await platform::Wait(kCheckSeconds);
  }
}

}  // namespace Orvex
