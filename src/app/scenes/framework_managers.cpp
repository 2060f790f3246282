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
                     iap.testPriceString, PriceOf(iap.testPriceString), "EUR", iap.titleKey(),
                     iap.descriptionKey()});
  }
  store->SetPages(std::move(pages));
  platform::PurchaseFailureReason reason;
  if (platform::ParseFailureReason(settings.testStoreFailure, reason)) {
    platform::Log::Warning(std::string("test store: every purchase fails with ") +
                           platform::ToString(reason));
    store->SetFailure(reason);
  }
}

constexpr const char* kManagersName = "OrvexManagers";

template <typename Manager>
void AddIfMissing(GameObject& managers, Manager* live) {
  if (!live && !managers.GetComponent<Manager>()) managers.AddComponent<Manager>();
}

}  // namespace

void EnsureFrameworkManagers() {
  GameObject* managers = GameObject::Find(kManagersName);
  if (!managers) {
    managers = GameObject::Create(kManagersName);
    GameObject::DontDestroyOnLoad(managers);
  }
  // While a scene is being built its components wake only once it is complete, so a manager
  // added by an earlier call has no instance yet; a second copy on this object would claim the
  // role when it wakes and destroy the whole object, dispatcher included.
  AddIfMissing<Orvex::Dispatcher>(*managers, Orvex::Dispatcher::instance());
  AddIfMissing<Orvex::AdvertisementManager>(*managers, Orvex::AdvertisementManager::Instance());
  AddIfMissing<Orvex::AnalyticsManager>(*managers, Orvex::AnalyticsManager::Instance());
  const Orvex::OrvexSettings& settings = Orvex::OrvexSettings::Instance();
  if (settings.LoadLocalizationManager && !HasTextTableManager()) {
    auto* texts = managers->AddComponent<Orvex::LocalizationManager>();
    texts->localizationFile = settings.localizationFile;
    texts->localizationLanguage = settings.localizationLanguage;
    texts->localizedFonts = settings.localizedFonts;
  }
  if (!settings.LoadIAPModule || Orvex::IAPManager::Instance() ||
      managers->GetComponent<Orvex::IAPManager>()) {
    return;
  }
  SetUpTestStore(settings);
  Orvex::IAPManager::SetFulfilment(std::make_shared<PurchaseDelivery>());
  managers->AddComponent<Orvex::IAPManager>();
}

bool HasTextTableManager() {
  const GameObject* managers = GameObject::Find(kManagersName);
  return Orvex::LocalizationManager::Instance() ||
         (managers && managers->GetComponent<Orvex::LocalizationManager>());
}
