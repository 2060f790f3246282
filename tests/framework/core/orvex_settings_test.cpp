#include "framework/core/orvex_settings.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/paths.h"

namespace Orvex {
namespace {

TEST(OrvexSettings, ShippedFileLoads) {
  platform::Log::Clear();
  OrvexSettings settings =
      OrvexSettings::Load(platform::Paths::ReadOnlyDataPath() / OrvexSettings::kFileName);
  EXPECT_FALSE(platform::Log::Contains("framework settings"));
  EXPECT_TRUE(settings.encryptedPlayerPrefs);
  EXPECT_EQ(settings.playerPrefsKeyPrefix.size(), 4u);
}

TEST(OrvexSettings, MissingMembersKeepDefaults) {
  std::string error;
  auto settings = OrvexSettings::Parse("{}", "s.json", error);
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->encryptedPlayerPrefs);
  EXPECT_EQ(settings->playerPrefsKeyPrefix, "");  // only the settings file gives the key prefix
  settings = OrvexSettings::Parse(
      R"({"encryptedPlayerPrefs": false, "playerPrefsKeyPrefix": "abcd"})", "s.json", error);
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->encryptedPlayerPrefs);
  EXPECT_EQ(settings->playerPrefsKeyPrefix, "abcd");
}

TEST(OrvexSettings, ErrorsNameTheFileAndTheMember) {
  const std::pair<const char*, const char*> cases[] = {
      {"{", "not valid JSON"},
      {"[1]", "not an object"},
      {R"({"encryptedPlayerPrefs": 1})", "\"encryptedPlayerPrefs\""},
      {R"({"playerPrefsKeyPrefix": "abc"})", "\"playerPrefsKeyPrefix\""},
      {R"({"playerPrefsKeyPrefix": "ab\u00e9d"})", "\"playerPrefsKeyPrefix\""},
      {R"({"playerPrefsKeyPrefix": 1234})", "\"playerPrefsKeyPrefix\""},
  };
  for (const auto& [text, fragment] : cases) {
    std::string error;
    EXPECT_FALSE(OrvexSettings::Parse(text, "cfg/s.json", error)) << text;
    EXPECT_NE(error.find("cfg/s.json"), std::string::npos) << error;
    EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

TEST(OrvexSettings, UnreadableFileGivesDefaultsAndAnError) {
  platform::Log::Clear();
  OrvexSettings settings = OrvexSettings::Load("/nonexistent/orvex_settings.json");
  EXPECT_TRUE(settings.encryptedPlayerPrefs);
  EXPECT_TRUE(platform::Log::Contains("/nonexistent/orvex_settings.json"));
}

}  // namespace
}  // namespace Orvex
