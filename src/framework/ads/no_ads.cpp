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
  // Asked every frame by the banner strip: read again only once the store has changed.
  static const std::string key = kKey;
  static uint64_t readAt = 0;
  static bool purchased = false;
  const uint64_t revision = Pellow::PlayerPrefs::Revision();
  if (revision != readAt) {
    const std::string text = Pellow::PlayerPrefs::GetString(key, "False");
    purchased = text == "True" || text == "true";
    readAt = revision;
  }
  return purchased;
}

}  // namespace Orvex::NoAds
