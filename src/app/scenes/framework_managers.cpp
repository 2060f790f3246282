#include "app/scenes/framework_managers.h"

#include "framework/ads/advertisement_manager.h"
#include "framework/core/dispatcher.h"
#include "platform/game_object.h"

void EnsureFrameworkManagers() {
  if (Orvex::AdvertisementManager::Instance()) return;
  platform::GameObject* managers = platform::GameObject::Create("OrvexManagers");
  if (!Orvex::Dispatcher::instance()) managers->AddComponent<Orvex::Dispatcher>();
  managers->AddComponent<Orvex::AdvertisementManager>();
}
