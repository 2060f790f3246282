#pragma once
// IAP: one product of the catalogue, a record of the framework settings ("iaps"), with the texts
// and price the store delivered for it.

#include <string>

namespace Orvex {

enum class PurchaseType : int { Consumible = 0, Nonconsumible = 1, Subscription = 2 };
enum class AndroidStores : int { GooglePlay = 0, AmazonStore = 1, UDP = 2 };

class IAP {
 public:
  std::string sku;     // id inside the app and at the store
  std::string skuIOS;  // store-specific ids; an empty one becomes sku in the catalogue
  std::string skuAndroid;
  std::string skuAmazon;
  std::string skuUDP;  // a further store's id; not used by the catalogue
  PurchaseType type = PurchaseType::Consumible;
  bool isNoAdsPurchase = false;                             // buying it switches adverts off
  int amount = 0;                                           // coins it gives
  std::string testTitle, testDescription, testPriceString;  // until the store answers

  // The game's own text keys of the product's name and description ("product.<sku>.title"):
  // screens show the table's text in the player's language where it has one.
  std::string titleKey() const { return "product." + sku + ".title"; }
  std::string descriptionKey() const { return "product." + sku + ".description"; }
  // Test text in a development build; else the store's text, or the test text while it is empty.
  std::string localizedTitle() const;
  std::string localizedDescription() const;
  std::string localizedPriceString() const;
  double localizedPrice() const { return _localizedPrice; }
  const std::string& currencyCode() const { return _currencyCode; }
  // Always true in a development build.
  bool isPurchasable() const;

  // The store's texts: the title is cut before its first "(" (stores append the app's name).
  void SetMetadata(const std::string& title, const std::string& description,
                   const std::string& priceString, double price = 0,
                   const std::string& currencyCode = "");

 private:
  std::string _localizedTitle, _localizedDescription, _localizedPriceString;
  double _localizedPrice = 0;
  std::string _currencyCode;
  bool _isPurchasable = false;
};

}  // namespace Orvex
