#include "framework/ads/no_ads.h"

#include "framework/storage/player_prefs.h"
#include "platform/log.h"

namespace Orvex::NoAds {

void Purchase() {
  Pellow::PlayerPrefs::SetString(kKey, "True");
  Pellow::PlayerPrefs::Flush();
  platform::Log::Debug("No-ads purchased: adverts are off");
}

bool IsPurchased() {
  // The stored text read as a boolean, as the facade writes it ("True"); missing is false.
  // Asked every frame by the banner strip: the key is made once.
  static const std::string key = kKey;
  const std::string text = Pellow::PlayerPrefs::GetString(key, "False");
  return text == "True" || text == "true";
}

}  // namespace Orvex::NoAds
