#include "framework/purchases/purchase_settings.h"

#include <nlohmann/json.hpp>

#include "framework/core/orvex_settings.h"
#include "platform/store.h"

namespace Orvex {
namespace {

template <typename Enum, size_t N>
bool ReadName(const nlohmann::json& value, const char* const (&names)[N], Enum& out) {
  if (!value.is_string()) return false;
  for (size_t i = 0; i < N; ++i) {
    if (value.get<std::string>() == names[i]) {
      out = static_cast<Enum>(i);
      return true;
    }
  }
  return false;
}

bool ReadIAP(const nlohmann::json& entry, IAP& iap, std::string& what) {
  if (!entry.is_object()) {
    what = "is not an object";
    return false;
  }
  struct TextField {
    const char* name;
    std::string* field;
  };
  const TextField texts[] = {{"sku", &iap.sku},
                             {"skuIOS", &iap.skuIOS},
                             {"skuAndroid", &iap.skuAndroid},
                             {"skuAmazon", &iap.skuAmazon},
                             {"skuUDP", &iap.skuUDP},
                             {"testTitle", &iap.testTitle},
                             {"testDescription", &iap.testDescription},
                             {"testPriceString", &iap.testPriceString}};
  for (const TextField& text : texts) {
    const auto it = entry.find(text.name);
    if (it == entry.end()) continue;
    if (!it->is_string()) {
      what = std::string("\"") + text.name + "\" must be a text";
      return false;
    }
    *text.field = it->get<std::string>();
  }
  if (iap.sku.empty()) {
    what = "needs a \"sku\"";
    return false;
  }
  if (const auto it = entry.find("type"); it != entry.end()) {
    static const char* const kTypes[] = {"Consumible", "Nonconsumible", "Subscription"};
    if (!ReadName(*it, kTypes, iap.type)) {
      what = "\"type\" must be \"Consumible\", \"Nonconsumible\" or \"Subscription\"";
      return false;
    }
  }
  if (const auto it = entry.find("isNoAdsPurchase"); it != entry.end()) {
    if (!it->is_boolean()) {
      what = "\"isNoAdsPurchase\" must be true or false";
      return false;
    }
    iap.isNoAdsPurchase = it->get<bool>();
  }
  if (const auto it = entry.find("amount"); it != entry.end()) {
    if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > INT32_MAX) {
      what = "\"amount\" must be a whole number from 0";
      return false;
    }
    iap.amount = it->get<int>();
  }
  return true;
}

}  // namespace

bool ParsePurchaseSettings(const nlohmann::json& root, OrvexSettings& settings,
                           const std::string& source, std::string& error) {
  const char* const bools[] = {"LoadIAPModule", "AnySaleStopsAds"};
  bool* fields[] = {&settings.LoadIAPModule, &settings.AnySaleStopsAds};
  for (int i = 0; i < 2; ++i) {
    const auto it = root.find(bools[i]);
    if (it == root.end()) continue;
    if (!it->is_boolean()) {
      error = source + ": \"" + bools[i] + "\" must be true or false";
      return false;
    }
    *fields[i] = it->get<bool>();
  }
  if (const auto it = root.find("AndroidStore"); it != root.end()) {
    static const char* const kStores[] = {"GooglePlay", "AmazonStore", "UDP"};
    if (!ReadName(*it, kStores, settings.AndroidStore)) {
      error = source + ": \"AndroidStore\" must be \"GooglePlay\", \"AmazonStore\" or \"UDP\"";
      return false;
    }
  }
  if (const auto it = root.find("testStoreFailure"); it != root.end()) {
    platform::PurchaseFailureReason reason;
    if (!it->is_string() ||
        (!it->get<std::string>().empty() && !platform::ParseFailureReason(*it, reason))) {
      error = source + ": \"testStoreFailure\" must be empty or a store failure reason";
      return false;
    }
    settings.testStoreFailure = it->get<std::string>();
  }
  if (const auto it = root.find("iaps"); it != root.end()) {
    if (!it->is_array()) {
      error = source + ": \"iaps\" must be a list of products";
      return false;
    }
    settings.iaps.clear();
    for (size_t i = 0; i < it->size(); ++i) {
      IAP iap;
      std::string what;
      if (!ReadIAP((*it)[i], iap, what)) {
        error = source + ": \"iaps\"[" + std::to_string(i) + "] " + what;
        return false;
      }
      for (const IAP& earlier : settings.iaps) {
        if (earlier.sku == iap.sku) {
          error =
              source + ": \"iaps\"[" + std::to_string(i) + "] repeats the sku \"" + iap.sku + "\"";
          return false;
        }
      }
      settings.iaps.push_back(std::move(iap));
    }
  }
  return true;
}

}  // namespace Orvex
