// sugarfall-cli board --level <number or file> [--seed N] [--no-hint] [--idle SECONDS]: builds the
// level headless through the real start sequence and prints the board as one JSON object once the
// target popup sequence has ended (and, with --idle, that much more game time has passed: after
// ten idle seconds the hint shows). --no-hint switches the hint checker off. Exit status: 0 on
// success, 2 for a level that cannot be played (the error on stderr), 3 when the board never became
// playable.

#include <cstdio>
#include <cstdlib>

#include "board_session.h"
#include "command.h"
#include "platform/log.h"

namespace {

int RunBoard(const cli::Arguments& args) {
  const std::string level = args.Value("--level");
  if (level.empty()) {
    return cli::UsageError("board", "--level <number or file> is required");
  }
  if (cli::RejectLevelNumber("board", level)) return 1;
  char* end = nullptr;
  const std::string seedText = args.Value("--seed", "1");
  const unsigned long long seed = std::strtoull(seedText.c_str(), &end, 10);
  if (seedText.empty() || *end != '\0') {
    return cli::UsageError("board", "--seed must be a number");
  }
  // Only what goes wrong reaches stderr; the log itself is kept in memory.
  platform::Log::SetEchoLevel(args.Has("--verbose") ? platform::LogLevel::Info
                                                    : static_cast<platform::LogLevel>(99));
  const std::string idleText = args.Value("--idle", "0");
  const double idle = std::strtod(idleText.c_str(), &end);
  if (idleText.empty() || *end != '\0' || !(idle >= 0 && idle <= 3600)) {
    return cli::UsageError("board", "--idle must be a number of seconds from 0 to 3600");
  }
  BoardSession session(seed);
  if (args.Has("--no-hint")) session.DisableHints();
  std::string error;
  if (!session.Start(level, error)) {
    std::fprintf(stderr, "board: level cannot be played: %s\n", error.c_str());
    return 2;
  }
  if (!session.RunUntilPlayable(error)) {
    std::fprintf(stderr, "board: %s\n", error.c_str());
    return 3;
  }
  if (idle > 0) session.app().Advance(idle);
  std::printf("%s\n", session.BoardJson().c_str());
  return 0;
}

cli::CommandRegistration registration(
    "board",
    "--level <number or file> [--seed N] [--no-hint] [--idle SECONDS] [--verbose]  print a "
    "level's board after its start",
    {{"--level", cli::Takes::Value},
     {"--seed", cli::Takes::Value},
     {"--no-hint", cli::Takes::Nothing},
     {"--idle", cli::Takes::Value},
     {"--verbose", cli::Takes::Nothing}},
    RunBoard);

}  // namespace
