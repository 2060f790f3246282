#include "app/scenes/framework_managers.h"

#include "framework/ads/advertisement_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/core/dispatcher.h"
#include "platform/game_object.h"

void EnsureFrameworkManagers() {
  if (Orvex::Dispatcher::instance() && Orvex::AdvertisementManager::Instance() &&
      Orvex::AnalyticsManager::Instance()) {
    return;
  }
  platform::GameObject* managers = platform::GameObject::Find("OrvexManagers");
  if (!managers) {
    managers = platform::GameObject::Create("OrvexManagers");
    platform::GameObject::DontDestroyOnLoad(managers);
  }
  if (!Orvex::Dispatcher::instance()) managers->AddComponent<Orvex::Dispatcher>();
  if (!Orvex::AdvertisementManager::Instance()) {
    managers->AddComponent<Orvex::AdvertisementManager>();
  }
  if (!Orvex::AnalyticsManager::Instance()) managers->AddComponent<Orvex::AnalyticsManager>();
}
