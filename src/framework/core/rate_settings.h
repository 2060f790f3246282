#pragma once
// When the game asks the player to rate it, and where the rate button leads. Part of the
// framework settings file under "rateSettings"; every member optional, a member of the wrong type
// or a misspelt one is an error naming it.

#include <string>

#include "platform/fwd.h"

namespace Orvex {

struct RateSettings {
  // Store pages. The desktop opens the Google Play page, so it ships as an https link.
  std::string rateGooglePlayURL = "https://play.google.com/store/apps/details?id=";
  std::string rateIOSURL = "https://apps.apple.com/app/id";
  std::string rateAmazonURL = "https://www.amazon.com/gp/mas/dl/android?p=";
  bool isAmazonStore = false;
  bool useFirstTrigger = false;
  int firstTriggerInMinutes = 90;
  int intervalMinutes = 20;
  int afterLevel = 20;  // carried by the settings; no decision uses it
  int debugTriggerInMinutes = 5;
  std::string rateDialog = "Prefabs/Orvex/RateDialog";  // the own dialog's template
  bool activateCrosspromo = false;
  bool useNumLaunches = true;
  int afterNumLaunches = 10;
  bool launchAtStartup = true;

  // Reads the members of the "rateSettings" object; throws platform::SettingsError naming the
  // file and the member.
  static RateSettings Read(platform::SettingsReader& reader);
};

}  // namespace Orvex
