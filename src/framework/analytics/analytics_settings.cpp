/*
 * Reads the analytics switches and thresholds from the settings reader, and converts providers to
 * and from their names. Both conversions scan one table, so the two directions cannot disagree.
 * Reading starts from the struct's defaults and hands the reader pointers into it to fill.
 */
#include "framework/analytics/analytics_settings.h"

#include "platform/settings_reader.h"

namespace Orvex {
namespace {

// An enumerator without a row here prints as "Unknown" and cannot be parsed from any text.
constexpr std::pair<AnalyticsProviders, const char*> kProviderNames[] = {
    {AnalyticsProviders::Facebook, "Facebook"},
    {AnalyticsProviders::Firebase, "Firebase"},
    {AnalyticsProviders::LocalFile, "LocalFile"},
};

}  // namespace

const char* ToString(AnalyticsProviders provider) {
  for (const auto& [value, name] : kProviderNames) {
    if (value == provider) return name;
  }
  return "Unknown";
}

// The match is exact, including case: "Firebase" is found, while "firebase" gives nullopt.
std::optional<AnalyticsProviders> ParseAnalyticsProvider(std::string_view name) {
  for (const auto& [value, text] : kProviderNames) {
    if (name == text) return value;
  }
  return std::nullopt;
}

AnalyticsSettings AnalyticsSettings::Read(platform::SettingsReader& reader) {
  constexpr auto kOptional = platform::Presence::Defaulted;
  constexpr long long kMost = 1'000'000;
  AnalyticsSettings s;
  reader.Bools({{"homeScreen", &s.homeScreen},
                {"login", &s.login},
                {"share", &s.share},
                {"invite", &s.invite},
                {"rate", &s.rate},
                {"movesAdded", &s.movesAdded},
                {"coinsAdded", &s.coinsAdded},
                {"IAP", &s.IAP}},
               kOptional);
  for (const auto& [name, list] :
       {std::pair{"dayToTrackRetention", &s.dayToTrackRetention},
        std::pair{"levelsToTrack", &s.levelsToTrack},
        std::pair{"numberOfInterstitialsToTrack", &s.numberOfInterstitialsToTrack},
        std::pair{"numberOfRewardedToTrack", &s.numberOfRewardedToTrack}}) {
    reader.IntList(name, *list, 0, kMost, {}, kOptional);
  }
  // Must stay after all the reads above, because a member counts as known only once it has been
  // asked for.
  reader.RefuseOthers();
  return s;
}

}  // namespace Orvex
