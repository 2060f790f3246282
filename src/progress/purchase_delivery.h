#pragma once
// What a bought product gives in the game: its coins ("amount"), added to the progress record and
// saved before the purchase manager confirms the purchase to the store, whichever screen is open.
// Every coin label then refreshes (see shop::RefreshCoinLabels).

#include "framework/purchases/iap_manager.h"

class PurchaseDelivery : public Orvex::PurchaseFulfilment {
 public:
  // The balance before the delivery, as text.
  std::string Prepare(const Orvex::IAP& product) override;
  bool Deliver(const Orvex::IAP& product) override;
  // The balance is the one before plus the product's coins: the delivery had been saved.
  bool Delivered(const Orvex::IAP& product, const std::string& note) override;
};
