/*
 * Ties an advert adapter to the facade on its own game object: the adapter's place in the provider
 * list decides whether it registers at start, and destruction takes it out again.
 */
#include "framework/ads/ad_adapter.h"

#include <algorithm>

#include "framework/ads/advertisement_manager.h"

namespace Orvex {

int AdAdapter::Order() const {
  const auto& list = settings().advertisementProviders;
  const auto found = std::find(list.begin(), list.end(), provider());
  // With providers {Desktop, AppLovin}, AppLovin gets 1; a provider missing from the list gets -1,
  // which makes Start disable the adapter.
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

AdvertisementManager* AdAdapter::facade() const {
  return GetComponent<AdvertisementManager>();
}

const OrvexSettings& AdAdapter::settings() const {
  const AdvertisementManager* owner = facade();
  return owner ? owner->Settings() : OrvexSettings::Instance();
}

void AdAdapter::Start() {
  AdvertisementManager* owner = facade();
  if (Order() < 0 || !owner) {
    SetEnabled(false);
    return;
  }
  // Registered before the network starts, so the facade already knows this adapter when
  // StartNetwork runs.
  owner->RegisterAdManager(this);
  StartNetwork();
}

void AdAdapter::OnDestroy() {
  if (AdvertisementManager* owner = facade()) owner->UnregisterAdManager(this);
}

}  // namespace Orvex
