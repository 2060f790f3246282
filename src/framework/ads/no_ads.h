#pragma once
// The bought no-ads option, kept in the framework's preferences file under
// "Orvex.AdvertisementManager.NO_ADS" (the text "True" once bought). The purchase manager sets it;
// the advert facade and the no-ads button read it. Main thread only.

namespace Orvex::NoAds {

inline constexpr const char* kKey = "Orvex.AdvertisementManager.NO_ADS";

// Stores the flag and writes the preferences file at once.
void Purchase();
bool IsPurchased();

}  // namespace Orvex::NoAds
