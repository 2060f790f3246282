/*
 * Fills a RateSettings that starts with the struct's defaults, so a member absent from the file
 * keeps its value. Every new member must be read before RefuseOthers, which closes the object to
 * names not asked for.
 */
#include "framework/core/rate_settings.h"

#include "platform/settings_reader.h"

namespace Orvex {

RateSettings RateSettings::Read(platform::SettingsReader& reader) {
  constexpr auto kOptional = platform::Presence::Defaulted;
  // Also keeps the conversion to seconds in RateManager within a 32-bit int: 1000000 minutes are
  // 60000000 seconds.
  constexpr long long kMost = 1000000;
  RateSettings s;
  reader.Texts({{"rateGooglePlayURL", &s.rateGooglePlayURL},
                {"rateIOSURL", &s.rateIOSURL},
                {"rateAmazonURL", &s.rateAmazonURL},
                {"rateDialog", &s.rateDialog}},
               kOptional);
  reader.Bools({{"isAmazonStore", &s.isAmazonStore},
                {"useFirstTrigger", &s.useFirstTrigger},
                {"activateCrosspromo", &s.activateCrosspromo},
                {"useNumLaunches", &s.useNumLaunches},
                {"launchAtStartup", &s.launchAtStartup}},
               kOptional);
  reader.Int("firstTriggerInMinutes", s.firstTriggerInMinutes, 0, kMost, kOptional);
  reader.Int("intervalMinutes", s.intervalMinutes, 0, kMost, kOptional);
  reader.Int("afterLevel", s.afterLevel, 0, kMost, kOptional);
  reader.Int("debugTriggerInMinutes", s.debugTriggerInMinutes, 0, kMost, kOptional);
  reader.Int("afterNumLaunches", s.afterNumLaunches, 0, kMost, kOptional);
  reader.RefuseOthers();
  return s;
}

}  // namespace Orvex
