/*
 * Tests how the analytics settings are read, from the file the game ships and from short texts.
 * The first test loads the real file from the read-only data folder and compares it with the
 * board's level count, so adding levels means updating both. The second gives the parser inline
 * JSON and checks the defaults and the error text.
 */
#include "framework/analytics/analytics_settings.h"

#include <gtest/gtest.h>

#include "board/configure.h"
#include "framework/core/orvex_settings.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace Orvex {
namespace {

TEST(AnalyticsSettings, TheShippedSettingsLogEveryEventAndEveryLevel) {
  // Cleared first, so the log check after loading sees only what this load wrote.
  platform::Log::Clear();
  const OrvexSettings settings =
      OrvexSettings::Load(platform::Paths::ReadOnlyDataPath() / OrvexSettings::kFileName);
  EXPECT_FALSE(platform::Log::Contains("framework settings"));
  ASSERT_TRUE(settings.LoadAnalyticsModule);
  // The next line dereferences this, so the test must stop here if it is unset.
  ASSERT_TRUE(settings.analyticsSettings);
  const AnalyticsSettings& analytics = *settings.analyticsSettings;
  EXPECT_TRUE(analytics.homeScreen && analytics.login && analytics.share && analytics.invite &&
              analytics.rate && analytics.movesAdded && analytics.coinsAdded && analytics.IAP);
  EXPECT_NE(std::find(settings.analyticsProviders.begin(), settings.analyticsProviders.end(),
                      AnalyticsProviders::LocalFile),
            settings.analyticsProviders.end());
  const int maxLevel = Configure().maxLevel;
  // Levels count from 1 and the list from 0, so level 1 sits at index 0. The size is settled
  // before the loop indexes by it.
  ASSERT_EQ(analytics.levelsToTrack.size(), static_cast<size_t>(maxLevel));
  for (int level = 1; level <= maxLevel; ++level)
    EXPECT_EQ(analytics.levelsToTrack[level - 1], level);
}

TEST(AnalyticsSettings, MissingMembersKeepDefaultsAndBadOnesNameTheMember) {
  std::string error;
  // An empty object still creates the analytics settings with their defaults, while leaving the
  // member out, as in the "{}" case below, leaves them unset.
  auto settings = OrvexSettings::Parse(R"({"analyticsSettings": {}})", "s.json", error);
  ASSERT_TRUE(settings && settings->analyticsSettings);
  EXPECT_FALSE(settings->LoadAnalyticsModule);
  EXPECT_EQ(settings->analyticsSettings->dayToTrackRetention, (std::vector<int>{3, 7, 28}));
  EXPECT_EQ(settings->analyticsSettings->numberOfRewardedToTrack, (std::vector<int>{25, 50, 100}));
  EXPECT_FALSE(OrvexSettings::Parse("{}", "s.json", error)->analyticsSettings);

  // Each pair is a text to refuse and a piece its error must contain. One wrong element spoils a
  // whole list, and -5 is refused although it is a number.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"LoadAnalyticsModule": "yes"})", "\"LoadAnalyticsModule\""},
      {R"({"analyticsSettings": []})", "\"analyticsSettings\" must be an object"},
      {R"({"analyticsSettings": {"rate": 1}})", "\"analyticsSettings.rate\""},
      {R"({"analyticsSettings": {"levelsToTrack": [1, "2"]}})",
       "\"analyticsSettings.levelsToTrack\""},
      {R"({"analyticsSettings": {"numberOfRewardedToTrack": [-5]}})",
       "\"analyticsSettings.numberOfRewardedToTrack\""},
      {R"({"analyticsProviders": ["Facebook", "Flurry"]})", "\"analyticsProviders\""},
      {R"({"analyticsProviders": "LocalFile"})", "\"analyticsProviders\""},
  };
  for (const auto& [text, fragment] : bad) {
    EXPECT_FALSE(OrvexSettings::Parse(text, "cfg/s.json", error)) << text;
    EXPECT_NE(error.find("cfg/s.json"), std::string::npos) << error;
    EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace Orvex
