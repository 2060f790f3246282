#pragma once
// The analytics switches and thresholds: which moments are reported, which levels' completion
// counts, and at which advert counts a milestone is sent. Part of the framework settings file, as
// the object "analyticsSettings":
//   {
//     "dayToTrackRetention": [3, 7, 28],   // days after the first start at which a return counts
//     "homeScreen": true, "login": false, "share": false, "invite": false, "rate": true,
//     "levelsToTrack": [1, 2, 3],          // levels whose completion is reported
//     "movesAdded": true, "coinsAdded": true, "IAP": true,
//     "numberOfInterstitialsToTrack": [100, 200, 300],
//     "numberOfRewardedToTrack": [25, 50, 100]
//   }
// Every member is optional and keeps its default below when missing; a misspelt one is refused.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fwd.h"

namespace Orvex {

// The analytics back ends the facade can add. LocalFile is the desktop's own: every event as a
// line of JSON in the data folder, never sent anywhere.
enum class AnalyticsProviders : int { Facebook = 0, Firebase = 1, LocalFile = 2 };

// "Facebook", "Firebase", "LocalFile".
const char* ToString(AnalyticsProviders provider);
std::optional<AnalyticsProviders> ParseAnalyticsProvider(std::string_view name);

struct AnalyticsSettings {
  std::vector<int> dayToTrackRetention{3, 7, 28};
  bool homeScreen = false;  // screen events
  bool login = false;
  bool share = false;
  bool invite = false;
  bool rate = false;  // rate and rate-prompt events
  std::vector<int> levelsToTrack;
  bool movesAdded = false;
  bool coinsAdded = false;
  bool IAP = false;
  std::vector<int> numberOfInterstitialsToTrack{100, 200, 300};
  std::vector<int> numberOfRewardedToTrack{25, 50, 100};

  // Reads the members of the "analyticsSettings" object; throws platform::SettingsError naming
  // the file and the member.
  static AnalyticsSettings Read(platform::SettingsReader& reader);
};

}  // namespace Orvex
