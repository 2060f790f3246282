// Golden games: fixed seeds on shipped levels, greedy policy, compared with results stored in
// tests/fixtures/golden. Any change to the board's rules, timing, random draws or the engine's
// frame passes that alters a game shows here. When a change is meant to alter games, regenerate
// with SUGARFALL_UPDATE_GOLDEN=1 and say why in the commit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "auto_player.h"
#include "platform/log.h"

namespace {

struct GoldenCase {
  const char* level;
  uint64_t seed;
};

// A plain early level, one with obstacles and collectibles, and a late mixed one.
constexpr GoldenCase kGoldenCases[] = {{"3", 101}, {"25", 202}, {"77", 303}};

std::string GoldenPath(const GoldenCase& c) {
  return std::string(SUGARFALL_TEST_FIXTURES) + "/golden/level" + c.level + "_seed" +
         std::to_string(c.seed) + ".json";
}

nlohmann::json Fingerprint(const autoplay::GameResult& game) {
  nlohmann::json steps = nlohmann::json::array();
  for (const autoplay::Step& step : game.steps) steps.push_back(step.Text());
  return {{"end", autoplay::GameEndName(game.end)},
          {"score", game.score},
          {"stars", game.stars},
          {"swaps", game.swaps},
          {"frames", game.frames},
          {"gameSeconds", game.gameSeconds},
          {"steps", steps},
          {"finalBoard", nlohmann::json::parse(game.finalBoard)}};
}

// One member a line, each value compact, so a diff shows which part of a game changed.
void WriteGolden(const std::string& path, const nlohmann::json& game) {
  std::ofstream out(path);
  out << "{\n";
  const char* separator = "";
  for (const auto& [key, value] : game.items()) {
    if (key == "finalBoard") continue;
    out << separator << " \"" << key << "\": " << value.dump();
    separator = ",\n";
  }
  for (const auto& [key, value] : game["finalBoard"].items()) {
    out << separator << " \"board." << key << "\": " << value.dump();
  }
  out << "\n}\n";
}

TEST(GoldenGame, FixedSeedsPlayTheStoredGames) {
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  autoplay::KeepGameDataInMemory();
  const bool update = std::getenv("SUGARFALL_UPDATE_GOLDEN") != nullptr;
  for (const GoldenCase& c : kGoldenCases) {
    SCOPED_TRACE(std::string("level ") + c.level + ", seed " + std::to_string(c.seed));
    // Frame by frame: the frame count is then the game's own, not how many idle frames the
    // fast-forward managed to group.
    const autoplay::GameSetup setup{.level = c.level, .fastForward = false, .keepFinalBoard = true};
    const autoplay::GameResult game = autoplay::PlayGame(setup, c.seed);
    ASSERT_TRUE(game.end == autoplay::GameEnd::kWon || game.end == autoplay::GameEnd::kLost)
        << game.error;
    const nlohmann::json played = Fingerprint(game);
    if (update) {
      WriteGolden(GoldenPath(c), played);
      continue;
    }
    std::ifstream in(GoldenPath(c));
    ASSERT_TRUE(in) << "no stored game at " << GoldenPath(c)
                    << " (run with SUGARFALL_UPDATE_GOLDEN=1 to store it)";
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json stored = nlohmann::json::parse(text.str());
    nlohmann::json storedBoard = nlohmann::json::object();
    for (const auto& [key, value] : stored.items()) {
      if (key.rfind("board.", 0) == 0) storedBoard[key.substr(6)] = value;
    }
    for (const char* field : {"end", "score", "stars", "swaps", "frames", "gameSeconds", "steps"}) {
      EXPECT_EQ(played[field], stored[field]) << field;
    }
    EXPECT_EQ(played["finalBoard"], storedBoard) << "final board";
  }
}

}  // namespace
