// The auto-player's games write the game's own analytics events to the event log.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "auto_player.h"
#include "framework/analytics/local_file_analytics_controller.h"
#include "level_text.h"
#include "platform/log.h"

namespace {

// Plays a won game and a lost one with the analytics folder set to a new temporary directory, then
// parses the log written there, one JSON object a line. The folder is set before the first game
// and unset after the second, so the log holds these two games alone, in the order they were
// played.
std::vector<nlohmann::json> Events(const std::filesystem::path& path) {
  std::vector<nlohmann::json> events;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

std::vector<std::string> Names(const std::vector<nlohmann::json>& events) {
  std::vector<std::string> names;
  for (const auto& event : events) names.push_back(event["event"]);
  return names;
}

TEST(AnalyticsLog, AutoPlayedGamesLogTheirScreenStartEndAndCoins) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  autoplay::KeepGameDataInMemory();
  char pattern[] = "/tmp/sugarfall-autoplay-log-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  Orvex::LocalFileAnalyticsController::SetFolder(folder);
  const autoplay::GameResult won = autoplay::PlayGame({.level = "3"}, 1);
  const tools_test::TempLevel lost(
      "no_yellow", {.rows = {"? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?", "? ? ? ? ?"},
                    .moves = 4,
                    .targets = {"2,9,6"}});
  const autoplay::GameResult lostGame = autoplay::PlayGame({.level = lost.path()}, 2);
  // The setting is static and would outlast this test, so it is dropped before its folder is read
  // and removed.
  Orvex::LocalFileAnalyticsController::SetFolder({});

  const auto events = Events(folder / "analytics.jsonl");
  // The expected event list below holds only if the first game was won and the second lost, so
  // both outcomes are settled first.
  ASSERT_EQ(won.end, autoplay::GameEnd::kWon) << won.error;
  ASSERT_GT(won.stars, 0);
  ASSERT_EQ(lostGame.end, autoplay::GameEnd::kLost) << lostGame.error;
  EXPECT_EQ(Names(events),
            (std::vector<std::string>{"Show_Play", "Level_Start", "Level_Completed", "Coins_Added",
                                      "Show_Play", "Level_Start", "Level_Failed"}));
  // The indexes follow the list above: 1 is the won game's start, 3 its coins and 6 the lost
  // game's end.
  EXPECT_EQ(events[1]["params"], nlohmann::json({{"level", 3}, {"moves", won.moves}}));
  EXPECT_EQ(events[2]["params"]["level"], 3);
  EXPECT_EQ(events[3]["params"]["origin"], "LevelWin");
  EXPECT_GT(events[3]["params"]["coins"].get<int>(), 0);
  // A level played from a file is logged as number 1000, while a shipped one keeps its own number.
  EXPECT_EQ(events[6]["params"], nlohmann::json({{"level", 1000}, {"score", lostGame.score}}));
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
