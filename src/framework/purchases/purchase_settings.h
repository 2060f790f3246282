#pragma once
// The purchase members of the framework settings file (see OrvexSettings):
//   "LoadIAPModule": true,             // the purchase manager runs
//   "AnySaleStopsAds": false,          // any successful purchase also switches adverts off
//   "AndroidStore": "GooglePlay",      // "GooglePlay", "AmazonStore" or "UDP"
//   "testStoreFailure": "",            // desktop test store: every purchase fails with this
//                                      // reason (a store failure name; empty: none)
//   "iaps": [{"sku": "coins_1", "type": "Consumible", "amount": 100, "testTitle": "100 Gems",
//             "testDescription": "...", "testPriceString": "0,99 €", "isNoAdsPurchase": false,
//             "skuIOS": "", "skuAndroid": "", "skuAmazon": "", "skuUDP": ""}, ...]
// "type" is "Consumible", "Nonconsumible" or "Subscription". Every member is optional.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Orvex {

struct OrvexSettings;

// Reads those members of root into settings; false with error "<source>: <what>" on a bad one.
bool ParsePurchaseSettings(const nlohmann::json& root, OrvexSettings& settings,
                           const std::string& source, std::string& error);

}  // namespace Orvex
