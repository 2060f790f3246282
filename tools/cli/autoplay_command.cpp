// sugarfall-cli autoplay --level <number or file> --games K [--seed S] [--policy
// greedy|random|hint]
// [--boosters none|begin] [--json]: plays K whole games of the level headless through the real
// game (drags through the pointer path; the out-of-moves and skip offers are declined), each with
// its own seed derived from S, and prints the win rate, the stars of the won games, the score's
// mean and quantiles, the mean moves left on a win and targets left on a loss, and the speed.
// A game that reaches neither the win nor the lose popup within its bounds is reported as stuck
// with its seed.
//
// --data-dir DIR appends every game's analytics events, as the game writes them, to
// DIR/analytics.jsonl (tools/analytics/summary.py reads it); each game still starts from fresh
// progress of its own, so the games stay the same games.
//
// Games are played without presentation objects (effects, score count-ups, flying copies), whose
// timing is kept, so the games are the same; --presentation makes them as the game does.
//
// The games of a run share one app, reset between games to the state of a new one (the same
// games); --fresh-app-per-game makes a new app for every game instead.
//
// --replay SEED plays the one game of that seed again (the same level, policy and boosters) and
// prints it with the play command line that replays its swaps.
//
// Exit status: 0 when every game ended, 1 for bad arguments, 2 for a level that cannot be played,
// 4 when a game got stuck.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "auto_player.h"
#include "command.h"
#include "framework/analytics/local_file_analytics_controller.h"
#include "platform/log.h"
#include "report.h"

namespace {

std::optional<uint64_t> ParseNumber(const std::string& text) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

int Fail(const char* message) {
  return cli::UsageError("autoplay", message);
}

int RunAutoplay(const cli::Arguments& args) {
  autoplay::GameSetup setup;
  setup.level = args.Value("--level");
  if (setup.level.empty()) return Fail("--level <number or file> is required");
  if (cli::RejectLevelNumber("autoplay", setup.level)) return 1;
  const auto policy = autoplay::ParsePolicy(args.Value("--policy", "greedy"));
  if (!policy) return Fail("--policy must be greedy, random or hint");
  setup.policy = *policy;
  const std::string boosters = args.Value("--boosters", "none");
  if (boosters != "none" && boosters != "begin") return Fail("--boosters must be none or begin");
  setup.beginBoosters = boosters == "begin";
  setup.fastForward = !args.Has("--no-fast-forward");
  setup.presentation = args.Has("--presentation");
  setup.timeJumps = !args.Has("--no-time-jumps");
  setup.freshAppPerGame = args.Has("--fresh-app-per-game");
  const bool json = args.Has("--json");
  platform::Log::SetEchoLevel(args.Has("--verbose") ? platform::LogLevel::Info
                                                    : static_cast<platform::LogLevel>(99));
  autoplay::KeepGameDataInMemory();
  if (args.Has("--data-dir")) {
    const std::filesystem::path folder = args.Value("--data-dir");
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (folder.empty() || error || !std::filesystem::is_directory(folder, error)) {
      return Fail("--data-dir must be a folder that can be created");
    }
    Orvex::LocalFileAnalyticsController::SetFolder(std::filesystem::absolute(folder));
  }

  if (args.Has("--replay")) {
    const auto seed = ParseNumber(args.Value("--replay"));
    if (!seed) return Fail("--replay must be a game's seed");
    setup.keepFinalBoard = true;
    const autoplay::GameResult result = autoplay::PlayGame(setup, *seed);
    if (json) {
      nlohmann::ordered_json out = autoplay::GameJson(setup, result);
      if (!result.finalBoard.empty()) out["board"] = nlohmann::json::parse(result.finalBoard);
      std::printf("%s\n", out.dump().c_str());
    } else {
      std::fputs(autoplay::GameText(setup, result).c_str(), stdout);
    }
    if (result.end == autoplay::GameEnd::kUnplayable) return 2;
    return result.end == autoplay::GameEnd::kStuck ? 4 : 0;
  }

  const auto games = ParseNumber(args.Value("--games", "100"));
  if (!games || *games < 1 || *games > 10000000) return Fail("--games must be 1 or more");
  const auto batchSeed = ParseNumber(args.Value("--seed", "1"));
  if (!batchSeed) return Fail("--seed must be a number");

  std::vector<autoplay::GameResult> results;
  results.reserve(*games);
  const auto start = std::chrono::steady_clock::now();
  autoplay::GamePlayer player(setup);
  for (uint64_t k = 0; k < *games; ++k) {
    results.push_back(player.Play(autoplay::GameSeed(*batchSeed, static_cast<int>(k))));
    if (results.back().end == autoplay::GameEnd::kUnplayable) {
      std::fprintf(stderr, "autoplay: level cannot be played: %s\n", results.back().error.c_str());
      return 2;
    }
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  const autoplay::BatchInfo batch{setup, *batchSeed, wall.count(), autoplay::PeakResidentKiB()};
  const autoplay::Summary summary = autoplay::Summarize(results);
  if (json) {
    std::printf("%s\n", autoplay::SummaryJson(batch, summary, results).dump().c_str());
  } else {
    std::fputs(autoplay::SummaryText(batch, summary, results).c_str(), stdout);
  }
  return summary.stuck > 0 ? 4 : 0;
}

cli::CommandRegistration registration(
    "autoplay",
    "--level <number or file> [--games K] [--seed S] [--policy greedy|random|hint] "
    "[--boosters none|begin] [--json] [--replay SEED] [--no-fast-forward] [--no-time-jumps] "
    "[--presentation] [--fresh-app-per-game] [--data-dir DIR]  play whole games headless and "
    "report the win rate, stars, score and speed (--presentation: with effects, count-ups and "
    "flying copies; --fresh-app-per-game: a new app for every game instead of one reset between "
    "games; both the same games, slower; with --data-dir, their analytics events in "
    "DIR/analytics.jsonl)",
    {{"--level", cli::Takes::Value},
     {"--games", cli::Takes::Value},
     {"--seed", cli::Takes::Value},
     {"--policy", cli::Takes::Value},
     {"--boosters", cli::Takes::Value},
     {"--json", cli::Takes::Nothing},
     {"--replay", cli::Takes::Value},
     {"--no-fast-forward", cli::Takes::Nothing},
     {"--no-time-jumps", cli::Takes::Nothing},
     {"--presentation", cli::Takes::Nothing},
     {"--fresh-app-per-game", cli::Takes::Nothing},
     {"--verbose", cli::Takes::Nothing},
     {"--data-dir", cli::Takes::Value}},
    RunAutoplay);

}  // namespace
