/*
 * Polls the manager for the product, so the overlay follows a store that answers late; without a
 * manager or a matching sku the overlay stays shown.
 */
#include "framework/purchases/iap_available.h"

#include "framework/purchases/iap_manager.h"
#include "platform/ui.h"

namespace Orvex {

void IAPAvailable::Start() {
  overlay = GetComponent<platform::Image>();
  if (overlay) StartSequence(Watch());
}

platform::Sequence IAPAvailable::Watch() {
  for (;;) {
    IAPManager* manager = IAPManager::Instance();
    const IAP* product = manager ? manager->GetIAP(sku) : nullptr;
    if (platform::Image* image = overlay.get()) {
      image->SetEnabled(!(product && product->isPurchasable()));
    }
    co_await platform::Wait(kCheckSeconds);
  }
}

}  // namespace Orvex
