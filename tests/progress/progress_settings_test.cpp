// The progress settings: the shipped file reads whole, and a damaged one is refused with the file
// and the member named (the game then starts on the defaults).

#include "progress/progress_settings.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/paths.h"

namespace {

TEST(ProgressSettings, TheShippedFileReadsWithoutAnError) {
  platform::Log::Clear();
  const ProgressSettings settings =
      ProgressSettings::Load(platform::Paths::ReadOnlyDataPath() / ProgressSettings::kFileName);
  EXPECT_FALSE(platform::Log::Contains("progress settings")) << "the shipped file was refused";
  EXPECT_GE(settings.maxLife, 1);
  EXPECT_FALSE(settings.dailyRewards.empty());
}

TEST(ProgressSettings, ADamagedFileNamesTheFileAndTheMember) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"initialCoin": 200})", "p.json: \"initialCoin\" is not a setting"},
      {R"({"lives": {"maxLives": 5}})", "p.json: \"lives.maxLives\" is not a setting"},
      {R"({"lives": {"maxLife": 0}})", "p.json: \"lives.maxLife\" must be between 1 and 1000"},
      {R"({"lives": {"lifeRecoveryMinute": 0}})", "\"lives.lifeRecovery*\" must add up"},
      {R"({"luckyWheel": {"sectors": [1]}})", "\"luckyWheel.sectors\" must be a list of 12"},
      {R"({"dailyRewards": {"rewards": [20, -1]}})", "\"dailyRewards.rewards\" entry 1"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(ProgressSettings::Parse(text, "p.json", error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << "\n  gave: " << error;
  }
}

}  // namespace
