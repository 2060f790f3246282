/*
 * Checks a level by having the auto-player play a batch of seeded games, and gathers what went
 * wrong as readable faults beside the batch summary. The other functions start a headless app to
 * read the configured last level, then list the levels or report on level files past it.
 */
#include "level_check.h"

#include "board/configure.h"
#include "board/level_loader.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "report.h"

namespace autoplay {

LevelCheck CheckLevel(const std::string& level, int games, uint64_t batchSeed) {
  LevelCheck check;
  check.level = level;
  GameSetup setup;
  setup.level = level;
  std::vector<GameResult> results;
  // One app for the level's games: each still plays as on a new app (GamePlayer).
  GamePlayer player(setup);
  for (int k = 0; k < games; ++k) {
    GameResult game = player.Play(GameSeed(batchSeed, k));
    // Ends the check at once, leaving the summary unfilled and dropping the results gathered so
    // far.
    if (game.end == GameEnd::kUnplayable) {
      check.faults.push_back("cannot be played: " + game.error);
      return check;
    }
    if (game.startedWithLines) {
      check.faults.push_back("starts with a line of three (seed " + std::to_string(game.seed) +
                             ")");
    }
    // A stuck game is a fault but still joins the results, so the summary counts it.
    if (game.end == GameEnd::kStuck) {
      check.faults.push_back("stuck (" + game.error +
                             "); replay: " + ReplayCommandLine(setup, game.seed));
    }
    check.moves = game.moves;
    results.push_back(std::move(game));
  }
  check.summary = Summarize(results);
  // Also true when no games were asked for, as the win count is then 0.
  if (check.summary.won == 0) {
    check.faults.push_back("never won in " + std::to_string(games) + " games");
  }
  return check;
}

std::vector<int> ShippedLevels() {
  platform::HeadlessApp app(1);
  const auto* configure = platform::GameObject::Create("Configure")->AddComponent<Configure>();
  std::vector<int> levels;
  for (int level = 1; level <= configure->maxLevel; ++level) levels.push_back(level);
  levels.push_back(LevelLoader::kDebugLevel);
  return levels;
}

std::string LevelFilesBeyondTheLastLevel() {
  platform::HeadlessApp app(1);
  const auto* configure = platform::GameObject::Create("Configure")->AddComponent<Configure>();
  return LevelLoader::LevelFilesBeyondMessage(configure->maxLevel);
}

}  // namespace autoplay
