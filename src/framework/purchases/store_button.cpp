/*
 * Connects one product of the purchase manager to a button and its labels. Start copies the
 * product, hooks up the click and fills the labels through the virtual ShowTexts, which the Pro
 * variant replaces. A click runs Buy, whose callback leads to OnPurchase; that filters the answer
 * by sku and queues the events on the Dispatcher. Callbacks hold a Ref to the button and check it,
 * since the button may be gone by then.
 */
#include "framework/purchases/store_button.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "framework/core/dispatcher.h"
#include "framework/localization/localized_text.h"
#include "framework/purchases/text_component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace Orvex {

void StoreButton::Start() {
  IAPManager* manager = IAPManager::Instance();
  if (coinsSprite) {
    if (auto* image = ButtonImage.get()) image->sprite = *coinsSprite;
  }
  const IAP* product = manager ? manager->GetIAP(sku) : nullptr;
  if (!product) {
    gameObject()->SetActive(false);
    return;
  }
  // The button keeps its own copy, so amount, price and purchasability are as they were at start.
  iap = *product;
  platform::Log::Info("Store button = " + sku + " " + iap->localizedPriceString() + " " +
                      std::to_string(iap->amount));
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Ref<StoreButton> self = this;
    button->AddListener([self] {
      if (StoreButton* store = self.get()) store->Buy();
    });
    button->interactable = iap->isPurchasable();
  }
  interactable = iap->isPurchasable();
  ShowTexts(*iap);
}

void StoreButton::ShowTexts(const IAP& product) {
  if (auto* label = Title.get()) {
    // The label gets both a localization key and the product's own title as the alternative text.
    LocalizedText::SetOr(*label, product.titleKey(), product.localizedTitle());
  }
  if (auto* label = Description.get()) {
    LocalizedText::SetOr(*label, product.descriptionKey(), product.localizedDescription());
  }
  if (auto* label = Price.get()) label->text = product.localizedPriceString();
  if (auto* label = Amount.get()) label->text = std::to_string(product.amount);
}

// Replaces the base version without calling it, so Title, Description, Price and Amount are not
// written here.
void StoreButtonPro::ShowTexts(const IAP& product) {
  std::string title = product.localizedTitle();
  std::transform(title.begin(), title.end(), title.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (auto* text = TitlePro.get()) text->SetText(title);
  if (auto* text = DescriptionPro.get()) text->SetText(product.localizedDescription());
  if (auto* text = PricePro.get()) text->SetText(product.localizedPriceString());
  if (auto* text = AmountPro.get()) text->SetText(std::to_string(product.amount));
}

void StoreButton::OnEnable() {
  // Ownership is looked up again on each enabling, so a product bought while the button was
  // disabled shows its indicator.
  ShowIndicator();
}

void StoreButton::ShowIndicator() {
  if (platform::GameObject* indicator = purchaseIndicator.get()) {
    indicator->SetActive(IAPManager::IsProductPurchased(sku));
  }
}

void StoreButton::Buy() {
  // Raised before the manager is looked up, so listeners hear of the tap even when no purchase can
  // follow.
  saleInitiatedEvent.Invoke();
  IAPManager* manager = IAPManager::Instance();
  if (!manager) return;
  platform::Ref<StoreButton> self = this;
  manager->BuyProduct(sku, [self](PurchaseResult result, const MessageData& data) {
    if (StoreButton* button = self.get()) button->OnPurchase(result, data);
  });
}

void StoreButton::OnPurchase(PurchaseResult result, const MessageData& data) {
  const auto found = data.find("sku");
  // The pointer form of any_cast gives null instead of throwing when "sku" holds another type;
  // such an answer is ignored like one for a different product.
  const std::string* id =
      found == data.end() ? nullptr : std::any_cast<std::string>(&found->second);
  if (!id || *id != sku) return;
  platform::Ref<StoreButton> self = this;
  if (result == PurchaseResult::Failed) {
    std::string reason;
    if (const auto it = data.find("failure_reason"); it != data.end()) {
      if (const auto* text = std::any_cast<std::string>(&it->second)) reason = *text;
    }
    // The lambda runs later, when data may no longer exist, so it carries its own copy of the
    // reason.
    Dispatcher::InvokeAsync([self, reason] {
      if (StoreButton* button = self.get()) button->failureEvent.Invoke(reason);
    });
    return;
  }
  Dispatcher::InvokeAsync([self, product = *id] {
    if (StoreButton* button = self.get()) {
      button->successEvent.Invoke(product);
      button->ShowIndicator();
    }
  });
}

}  // namespace Orvex
