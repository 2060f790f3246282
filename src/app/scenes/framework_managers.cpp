#include "app/scenes/framework_managers.h"

#include <cstdlib>
#include <memory>

#include "framework/ads/advertisement_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/core/dispatcher.h"
#include "framework/core/orvex_settings.h"
#include "framework/localization/localization_manager.h"
#include "framework/purchases/iap_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/test_store.h"
#include "progress/purchase_delivery.h"

using platform::GameObject;

namespace {

// The price in a price text ("4,99 €", "$4.99"), for the store's page.
double PriceOf(const std::string& text) {
  std::string number;
  for (char c : text) {
    if (c >= '0' && c <= '9') number += c;
    if ((c == ',' || c == '.') && !number.empty()) number += '.';
  }
  return number.empty() ? 0 : std::strtod(number.c_str(), nullptr);
}

// The desktop store sells the catalogue as its console would list it.
void SetUpTestStore(const Orvex::OrvexSettings& settings) {
  auto* store = dynamic_cast<platform::TestStore*>(&platform::Store::Current());
  if (!store) return;
  std::vector<platform::TestStore::Page> pages;
  for (const Orvex::IAP& iap : settings.iaps) {
    pages.push_back({iap.sku, iap.testTitle + " (Sugarfall)", iap.testDescription,
                     iap.testPriceString, PriceOf(iap.testPriceString), "EUR"});
  }
  store->SetPages(std::move(pages));
  platform::PurchaseFailureReason reason;
  if (platform::ParseFailureReason(settings.testStoreFailure, reason)) {
    platform::Log::Warning(std::string("test store: every purchase fails with ") +
                           platform::ToString(reason));
    store->SetFailure(reason);
  }
}

// Inside a scene's build the managers awake (and become the instances) only after the build, so a
// second call in the same build must find them on the object: a second copy would destroy it.
template <typename T>
bool Missing(GameObject* managers, T* instance) {
  return !instance && !managers->GetComponent<T>();
}

}  // namespace

void EnsureFrameworkManagers() {
  GameObject* managers = GameObject::Find("OrvexManagers");
  if (!managers) {
    managers = GameObject::Create("OrvexManagers");
    GameObject::DontDestroyOnLoad(managers);
  }
  if (Missing(managers, Orvex::Dispatcher::instance())) {
    managers->AddComponent<Orvex::Dispatcher>();
  }
  if (Missing(managers, Orvex::AdvertisementManager::Instance())) {
    managers->AddComponent<Orvex::AdvertisementManager>();
  }
  if (Missing(managers, Orvex::AnalyticsManager::Instance())) {
    managers->AddComponent<Orvex::AnalyticsManager>();
  }
  const Orvex::OrvexSettings& settings = Orvex::OrvexSettings::Instance();
  if (settings.LoadLocalizationManager &&
      Missing(managers, Orvex::LocalizationManager::Instance())) {
    auto* texts = managers->AddComponent<Orvex::LocalizationManager>();
    texts->localizationFile = settings.localizationFile;
    texts->localizationLanguage = settings.localizationLanguage;
    texts->localizedFonts = settings.localizedFonts;
  }
  if (!settings.LoadIAPModule || !Missing(managers, Orvex::IAPManager::Instance())) {
    return;
  }
  SetUpTestStore(settings);
  Orvex::IAPManager::SetFulfilment(std::make_shared<PurchaseDelivery>());
  managers->AddComponent<Orvex::IAPManager>();
}
