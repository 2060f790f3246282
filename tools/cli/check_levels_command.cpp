// sugarfall-cli check-levels [--games K] [--seed S] [--levels LIST] [--json]: checks every shipped
// level (1 to Configure.maxLevel, and the start-up level 192): it must load and build, start
// without a line of three, and be won at least once in K games of the greedy auto-player, none
// of which may get stuck. LIST limits the check to some levels ("1-10,192").
// Prints one line per level (or one JSON object with --json). Exit status: 0 when every level
// passes, 1 for bad arguments, 4 when a level fails or a level file lies past the last level.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "auto_player.h"

#include "command.h"
#include "level_check.h"
#include "platform/log.h"

namespace {

std::optional<int> ParseCount(const std::string& text) {
  if (text.empty() || text.size() > 7) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(text);
}

// "1-10,192" -> {1, ..., 10, 192}; nullopt when the text is anything else.
std::optional<std::set<int>> ParseLevels(const std::string& text) {
  std::set<int> levels;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t dash = part.find('-');
    const auto first = ParseCount(part.substr(0, dash));
    const auto last = dash == std::string::npos ? first : ParseCount(part.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    for (int level = *first; level <= *last; ++level) levels.insert(level);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return levels;
}

int RunCheckLevels(const cli::Arguments& args) {
  const auto games = ParseCount(args.Value("--games", "10"));
  if (!games || *games < 1) return cli::UsageError("check-levels", "--games must be 1 or more");
  const auto seed = ParseCount(args.Value("--seed", "1"));
  if (!seed) {
    return cli::UsageError("check-levels", "--seed must be a number");
  }
  const bool json = args.Has("--json");
  platform::Log::SetEchoLevel(static_cast<platform::LogLevel>(99));
  autoplay::KeepGameDataInMemory();

  std::vector<int> levels = autoplay::ShippedLevels();
  if (args.Has("--levels")) {
    const auto chosen = ParseLevels(args.Value("--levels"));
    if (!chosen) {
      return cli::UsageError("check-levels", "--levels must look like 1-10,192");
    }
    levels.assign(chosen->begin(), chosen->end());
  }

  int failed = 0;
  if (!args.Has("--levels")) {
    // A file the designer added but the game never reaches is a level lost, not a pass.
    if (const std::string beyond = autoplay::LevelFilesBeyondTheLastLevel(); !beyond.empty()) {
      std::fprintf(stderr, "check-levels: %s\n", beyond.c_str());
      ++failed;
    }
  }
  nlohmann::ordered_json report = nlohmann::ordered_json::array();
  for (int level : levels) {
    const autoplay::LevelCheck check =
        autoplay::CheckLevel(std::to_string(level), *games, static_cast<uint64_t>(*seed));
    if (!check.faults.empty()) ++failed;
    if (json) {
      report.push_back({{"level", level},
                        {"ok", check.faults.empty()},
                        {"moves", check.moves},
                        {"games", check.summary.games},
                        {"won", check.summary.won},
                        {"winRate", check.summary.winRate()},
                        {"faults", check.faults}});
      continue;
    }
    std::printf("level %3d  %s  won %d of %d\n", level, check.faults.empty() ? "ok  " : "FAIL",
                check.summary.won, check.summary.games);
    for (const std::string& fault : check.faults) std::printf("           %s\n", fault.c_str());
    std::fflush(stdout);
  }
  if (json) {
    std::printf("%s\n", report.dump().c_str());
  } else {
    std::printf("%s, %d failed\n",
                cli::CountOf(static_cast<long long>(levels.size()), "level", "levels").c_str(),
                failed);
  }
  return failed ? 4 : 0;
}

cli::CommandRegistration registration(
    "check-levels",
    "[--games K] [--seed S] [--levels 1-10,192] [--json]  every shipped level loads, starts "
    "without lines and is won by the greedy auto-player",
    {{"--games", cli::Takes::Value},
     {"--seed", cli::Takes::Value},
     {"--levels", cli::Takes::Value},
     {"--json", cli::Takes::Nothing}},
    RunCheckLevels);

}  // namespace
