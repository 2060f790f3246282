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

#include <string>

#include "platform/fwd.h"

namespace Orvex {

struct OrvexSettings;

// Reads those members through the framework settings' reader; throws platform::SettingsError
// naming the file and the member on a bad one.
void ReadPurchaseSettings(platform::SettingsReader& reader, OrvexSettings& settings);

}  // namespace Orvex
