/*
 * Turns finished auto-play games into output for people and programs. A batch becomes either one
 * JSON object or an indented text, both drawn from the same batch info, summary and game results,
 * and a single game has the same pair of forms. Batch reports also list each stuck or unplayable
 * game with a shell command that plays its seed again. The formatting functions keep no state and
 * compute little beyond rates and a percentage, so the figures must be complete before they are
 * called.
 */
#include "report.h"

#include <sys/resource.h>

#include <cstdio>

namespace autoplay {

namespace {

// The precision comes from the argument through %.*f, so Fixed(12.34, 1) gives "12.3". Text that
// would outgrow the buffer is cut off by snprintf, not written past its end.
std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A batch with no measured time reports a rate of 0, which keeps infinity and NaN from a division
// by zero out of the JSON and the text.
double PerSecond(double count, double seconds) {
  return seconds > 0 ? count / seconds : 0;
}

}  // namespace

// The peak belongs to the whole process and never falls, so a later call also covers whatever ran
// before the batch. A failed query gives 0.
long PeakResidentKiB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // KiB on Linux
}

// Level, seed and policy are always written; the other settings appear only when they differ from
// the command's defaults. Level 12, seed 7 and greedy with default settings give "scripts/cli
// autoplay --level 12 --replay 7 --policy greedy". A new setting that changes the game needs its
// flag here too, or the replay plays a different game.
std::string ReplayCommandLine(const GameSetup& setup, uint64_t seed) {
  std::string line = "scripts/cli autoplay --level " + setup.level + " --replay " +
                     std::to_string(seed) + " --policy " + PolicyName(setup.policy);
  if (setup.beginBoosters) line += " --boosters begin";
  if (!setup.fastForward) line += " --no-fast-forward";
  if (setup.presentation) line += " --presentation";
  return line;
}

nlohmann::ordered_json SummaryJson(const BatchInfo& batch, const Summary& summary,
                                   const std::vector<GameResult>& results) {
  // The ordered type prints keys in the order they are assigned, so moving a line below moves its
  // key in the output.
  nlohmann::ordered_json out;
  out["level"] = batch.setup.level;
  out["policy"] = PolicyName(batch.setup.policy);
  out["boosters"] = batch.setup.beginBoosters ? "begin" : "none";
  out["seed"] = batch.batchSeed;
  out["games"] = summary.games;
  out["won"] = summary.won;
  out["lost"] = summary.lost;
  out["stuck"] = summary.stuck;
  out["unplayable"] = summary.unplayable;
  out["winRate"] = summary.winRate();
  out["stars"] = {summary.stars[0], summary.stars[1], summary.stars[2], summary.stars[3]};
  // A braced list whose elements are all string-and-value pairs becomes a JSON object, while the
  // plain numbers of "stars" above become an array. Quantile indices 0 to 4 stand for 10, 25, 50,
  // 75 and 90 percent.
  out["score"] = {{"mean", summary.meanScore},        {"p10", summary.scoreQuantiles[0]},
                  {"p25", summary.scoreQuantiles[1]}, {"p50", summary.scoreQuantiles[2]},
                  {"p75", summary.scoreQuantiles[3]}, {"p90", summary.scoreQuantiles[4]}};
  out["winScore"] = {{"p10", summary.winScoreQuantiles[0]},
                     {"p25", summary.winScoreQuantiles[1]},
                     {"p50", summary.winScoreQuantiles[2]},
                     {"p75", summary.winScoreQuantiles[3]},
                     {"p90", summary.winScoreQuantiles[4]}};
  out["meanMovesLeftOnWin"] = summary.meanMovesLeftOnWin;
  out["meanTargetsLeftOnLoss"] = summary.meanTargetsLeftOnLoss;
  out["meanSwaps"] = summary.meanSwaps;
  out["meanGameSeconds"] = summary.meanGameSeconds;
  out["meanFrames"] = summary.meanFrames;
  out["wallSeconds"] = batch.wallSeconds;
  out["gamesPerSecond"] = PerSecond(summary.games, batch.wallSeconds);
  // The mean times the number of games stands for the total of swaps: a mean of 20 over 50 games
  // in 4 seconds gives 250 turns per second.
  out["turnsPerSecond"] = PerSecond(summary.meanSwaps * summary.games, batch.wallSeconds);
  out["peakResidentKiB"] = batch.peakResidentKiB;
  // Made an array explicitly, so a batch without problems prints [] and not null.
  nlohmann::ordered_json problems = nlohmann::ordered_json::array();
  for (const GameResult& game : results) {
    if (game.end != GameEnd::kStuck && game.end != GameEnd::kUnplayable) continue;
    // The replay uses the game's own seed, not the batch seed, so one game can be run without the
    // rest.
    problems.push_back({{"seed", game.seed},
                        {"end", GameEndName(game.end)},
                        {"error", game.error},
                        {"replay", ReplayCommandLine(batch.setup, game.seed)}});
  }
  out["problems"] = problems;
  return out;
}

std::string SummaryText(const BatchInfo& batch, const Summary& summary,
                        const std::vector<GameResult>& results) {
  const GameSetup& setup = batch.setup;
  // The parentheses around the conditional are needed because + binds tighter than ?:.
  std::string text = "level " + setup.level + ": " + std::to_string(summary.games) + " games, " +
                     PolicyName(setup.policy) + " policy, " +
                     (setup.beginBoosters ? "begin boosters" : "no boosters") + ", seed " +
                     std::to_string(batch.batchSeed) + "\n";
  // The win rate is a fraction, so 0.125 prints as 12.5 %. Unplayable games are mentioned only
  // when there are some.
  text += "  won " + std::to_string(summary.won) + " (" + Fixed(100 * summary.winRate(), 1) +
          " %), lost " + std::to_string(summary.lost) + ", stuck " + std::to_string(summary.stuck) +
          (summary.unplayable ? ", unplayable " + std::to_string(summary.unplayable) : "") + "\n";
  text += "  stars of the won games: 0: " + std::to_string(summary.stars[0]) +
          ", 1: " + std::to_string(summary.stars[1]) + ", 2: " + std::to_string(summary.stars[2]) +
          ", 3: " + std::to_string(summary.stars[3]) + "\n";
  text += "  score: mean " + Fixed(summary.meanScore, 0) + ", 10 % " +
          std::to_string(summary.scoreQuantiles[0]) + ", 25 % " +
          std::to_string(summary.scoreQuantiles[1]) + ", median " +
          std::to_string(summary.scoreQuantiles[2]) + ", 75 % " +
          std::to_string(summary.scoreQuantiles[3]) + ", 90 % " +
          std::to_string(summary.scoreQuantiles[4]) + "\n";
  text += "  moves left on a win: " + Fixed(summary.meanMovesLeftOnWin, 2) +
          " (mean); targets left on a loss: " + Fixed(summary.meanTargetsLeftOnLoss, 2) +
          " (mean)\n";
  text += "  " + Fixed(PerSecond(summary.games, batch.wallSeconds), 1) + " games/s, " +
          Fixed(PerSecond(summary.meanSwaps * summary.games, batch.wallSeconds), 0) + " turns/s (" +
          Fixed(batch.wallSeconds, 3) + " s on the wall clock, " +
          Fixed(summary.meanGameSeconds, 1) + " s of game time and " +
          Fixed(summary.meanFrames, 0) + " frames per game, peak " +
          std::to_string(batch.peakResidentKiB / 1024) + " MiB resident)\n";
  // The same two ends are picked as for "problems" in SummaryJson; change both together.
  for (const GameResult& game : results) {
    if (game.end != GameEnd::kStuck && game.end != GameEnd::kUnplayable) continue;
    text += "  " + std::string(GameEndName(game.end)) + ": seed " + std::to_string(game.seed) +
            ": " + game.error + "\n    replay: " + ReplayCommandLine(setup, game.seed) + "\n";
  }
  return text;
}

nlohmann::ordered_json GameJson(const GameSetup& setup, const GameResult& result) {
  nlohmann::ordered_json out;
  out["level"] = setup.level;
  out["policy"] = PolicyName(setup.policy);
  out["boosters"] = setup.beginBoosters ? "begin" : "none";
  out["seed"] = result.seed;
  out["end"] = GameEndName(result.end);
  // The key is absent when there is no error, unlike in the batch's problem list, where it is
  // always present.
  if (!result.error.empty()) out["error"] = result.error;
  out["moves"] = result.moves;
  out["score"] = result.score;
  out["stars"] = result.stars;
  // This and the targets left are written whatever the end, so a reader must look at "end" first;
  // GameText shows only the one that fits.
  out["movesLeftOnWin"] = result.movesLeftOnWin;
  out["targetsLeft"] = result.targetsLeft;
  out["swaps"] = result.swaps;
  out["refusedSwaps"] = result.refusedSwaps;
  out["offersDeclined"] = result.offersDeclined;
  out["gameSeconds"] = result.gameSeconds;
  out["frames"] = result.frames;
  nlohmann::ordered_json steps = nlohmann::ordered_json::array();
  for (const Step& step : result.steps) steps.push_back(step.Text());
  out["steps"] = steps;
  // Built from the setup and the finished result, whereas the replay command needs only the setup
  // and a seed.
  out["play"] = PlayCommandLine(setup, result);
  return out;
}

std::string GameText(const GameSetup& setup, const GameResult& result) {
  std::string text = "level " + setup.level + ", seed " + std::to_string(result.seed) + ", " +
                     PolicyName(setup.policy) + " policy: " + GameEndName(result.end);
  // Any other end adds no detail here; the error line below carries it if there is one.
  if (result.end == GameEnd::kWon) {
    text += " with " + std::to_string(result.movesLeftOnWin) + " of " +
            std::to_string(result.moves) + " moves left, " + std::to_string(result.stars) +
            " stars";
  } else if (result.end == GameEnd::kLost) {
    text += " with " + std::to_string(result.targetsLeft) + " still to collect";
  }
  text += ", score " + std::to_string(result.score) + ", " + std::to_string(result.swaps) +
          " swaps (" + std::to_string(result.refusedSwaps) + " swapped back), " +
          std::to_string(result.offersDeclined) + " offers declined\n";
  if (!result.error.empty()) text += "  " + result.error + "\n";
  text += PlayCommandLine(setup, result) + "\n";
  return text;
}

}  // namespace autoplay
