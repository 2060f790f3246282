/*
 * Polls the adverts flag and deactivates the object once it is set; the sequence then ends.
 */
#include "framework/purchases/no_ads_button.h"

#include "framework/ads/no_ads.h"
#include "platform/game_object.h"

namespace Orvex {

void NoAdsButton::Start() {
  StartSequence(Watch());
}

platform::Sequence NoAdsButton::Watch() {
  while (!NoAds::IsPurchased()) co_await platform::Wait(kCheckSeconds);
  gameObject()->SetActive(false);
}

}  // namespace Orvex
