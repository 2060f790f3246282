#pragma once
// StoreButton: puts one product of the purchase manager on screen and buys it. At start it hides
// its object when there is no purchase manager or no product `sku`; otherwise it shows the
// product's title, description, price and coins on the labels that are assigned, takes clicks of
// the platform::Button on its object, and is interactable exactly when the product can be bought.
// A click raises saleInitiatedEvent and buys with a callback, so a second tap before the answer
// buys nothing. The answer for this button's product raises successEvent (the product id) or
// failureEvent (the failure text, empty when it is not text) on the main thread.
//
// StoreButtonPro writes through TextComponents instead, the title in capitals.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/message_manager.h"
#include "framework/purchases/iap.h"
#include "framework/purchases/iap_manager.h"
#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object.h"
#include "platform/sprite.h"

namespace Orvex {

class TextComponent;

template <typename... Args>
class StoreEvent {
 public:
  void AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void Invoke(Args... args) const {
    auto listeners = listeners_;  // a listener may destroy the button
    for (auto& listener : listeners) listener(args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};
using UnityStringEvent = StoreEvent<const std::string&>;

class StoreButton : public platform::Component {
 public:
  std::string sku;
  std::optional<platform::Sprite> coinsSprite;
  platform::Ref<platform::Text> Title, Description, Price, Amount;
  platform::Ref<platform::Image> ButtonImage;
  platform::Ref<platform::GameObject> purchaseIndicator;  // shown while the product is owned
  std::optional<IAP> iap;                                 // found at start
  bool interactable = false;
  StoreEvent<> saleInitiatedEvent;
  UnityStringEvent successEvent, failureEvent;

  void Buy();

 protected:
  void Start() override;
  void OnEnable() override;
  // Writes the product's texts to the labels.
  virtual void ShowTexts(const IAP& product);

 private:
  void OnPurchase(PurchaseResult result, const MessageData& data);
  void ShowIndicator();
};

class StoreButtonPro : public StoreButton {
 public:
  platform::Ref<TextComponent> TitlePro, DescriptionPro, PricePro, AmountPro;

 protected:
  void ShowTexts(const IAP& product) override;
};

}  // namespace Orvex
