/*
 * Turns the purchase members of the settings JSON into OrvexSettings. Scalar members are read
 * first, then the product list, where each array entry gets a nested reader whose error paths
 * start with its own index. The code relies on reader.Fail throwing: what follows a failed check
 * uses the value as if it had passed. Members absent from the JSON leave the settings' present
 * values in place.
 */
#include "framework/purchases/purchase_settings.h"

#include <nlohmann/json.hpp>

#include "framework/core/orvex_settings.h"
#include "platform/settings_reader.h"
#include "platform/store.h"

namespace Orvex {
namespace {

using platform::Presence;
using platform::SettingsReader;

// The position of the matching name becomes the enum value, so each name table must follow the
// order of its enum: "AmazonStore" at index 1 gives the enumerator with value 1. The match is
// exact and case-sensitive, and out stays untouched on failure.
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

IAP ReadIAP(const nlohmann::json& entry, SettingsReader& list, const std::string& where) {
  if (!entry.is_object()) list.Fail(where.c_str(), "is not an object");
  IAP iap;
  // The prefix makes member errors read like "iaps[2].type", while faults of the entry as a whole
  // are reported through the list's reader.
  SettingsReader reader(entry, list.source(), where + ".");
  reader.Texts({{"sku", &iap.sku},
                {"skuIOS", &iap.skuIOS},
                {"skuAndroid", &iap.skuAndroid},
                {"skuAmazon", &iap.skuAmazon},
                {"skuUDP", &iap.skuUDP},
                {"testTitle", &iap.testTitle},
                {"testDescription", &iap.testDescription},
                {"testPriceString", &iap.testPriceString}},
               Presence::Defaulted);
  if (iap.sku.empty()) list.Fail(where.c_str(), "needs a \"sku\"");
  if (const auto* type = reader.Member("type", Presence::Defaulted)) {
    static const char* const kTypes[] = {"Consumible", "Nonconsumible", "Subscription"};
    if (!ReadName(*type, kTypes, iap.type)) {
      reader.Fail("type", "must be \"Consumible\", \"Nonconsumible\" or \"Subscription\"");
    }
  }
  reader.Bool("isNoAdsPurchase", iap.isNoAdsPurchase, Presence::Defaulted);
  reader.Int("amount", iap.amount, 0, INT32_MAX, Presence::Defaulted);
  reader.RefuseOthers();
  return iap;
}

}  // namespace

void ReadPurchaseSettings(SettingsReader& reader, OrvexSettings& settings) {
  reader.Bools(
      {{"LoadIAPModule", &settings.LoadIAPModule}, {"AnySaleStopsAds", &settings.AnySaleStopsAds}},
      Presence::Defaulted);
  if (const auto* store = reader.Member("AndroidStore", Presence::Defaulted)) {
    static const char* const kStores[] = {"GooglePlay", "AmazonStore", "UDP"};
    if (!ReadName(*store, kStores, settings.AndroidStore)) {
      reader.Fail("AndroidStore", "must be \"GooglePlay\", \"AmazonStore\" or \"UDP\"");
    }
  }
  if (const auto* failure = reader.Member("testStoreFailure", Presence::Defaulted)) {
    platform::PurchaseFailureReason reason;
    // The string check comes first because get<std::string>() throws on other JSON types. The
    // parsed reason only validates the name; the text itself is stored.
    if (!failure->is_string() ||
        (!failure->get<std::string>().empty() && !platform::ParseFailureReason(*failure, reason))) {
      reader.Fail("testStoreFailure", "must be empty or a store failure reason");
    }
    settings.testStoreFailure = failure->get<std::string>();
  }
  if (const auto* iaps = reader.Member("iaps", Presence::Defaulted)) {
    if (!iaps->is_array()) reader.Fail("iaps", "must be a list of products");
    // A list in the file replaces the earlier products instead of adding to them.
    settings.iaps.clear();
    for (size_t i = 0; i < iaps->size(); ++i) {
      const std::string where = "iaps[" + std::to_string(i) + "]";
      IAP iap = ReadIAP((*iaps)[i], reader, where);
      for (const IAP& earlier : settings.iaps) {
        if (earlier.sku == iap.sku)
          reader.Fail(where.c_str(), "repeats the sku \"" + iap.sku + "\"");
      }
      settings.iaps.push_back(std::move(iap));
    }
  }
}

}  // namespace Orvex
