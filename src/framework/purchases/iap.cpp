/*
 * Chooses between the store's texts and the configured test texts on every read, so the getters
 * already work before SetMetadata has brought the store's answer.
 */
#include "framework/purchases/iap.h"

#include "platform/paths.h"

namespace Orvex {
namespace {

const std::string& Pick(const std::string& storeText, const std::string& testText) {
  if (platform::Device::IsDevelopmentBuild() || storeText.empty()) return testText;
  return storeText;
}

}  // namespace

std::string IAP::localizedTitle() const {
  return Pick(_localizedTitle, testTitle);
}

std::string IAP::localizedDescription() const {
  return Pick(_localizedDescription, testDescription);
}

std::string IAP::localizedPriceString() const {
  return Pick(_localizedPriceString, testPriceString);
}

bool IAP::isPurchasable() const {
  return platform::Device::IsDevelopmentBuild() || _isPurchasable;
}

void IAP::SetMetadata(const std::string& title, const std::string& description,
                      const std::string& priceString, double price,
                      const std::string& currencyCode) {
  // "Coins (Orvex)" has its bracket at index 6 and is kept as "Coins " with the space; a title
  // that starts with "(" becomes empty, so the test title shows.
  const auto bracket = title.find('(');
  _localizedTitle = bracket == std::string::npos ? title : title.substr(0, bracket);
  _localizedDescription = description;
  _localizedPriceString = priceString;
  _localizedPrice = price;
  _currencyCode = currencyCode;
  _isPurchasable = true;
}

}  // namespace Orvex
