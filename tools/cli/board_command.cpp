// sugarfall-cli board --level <number or file> [--seed N]: builds the level headless through the
// real start sequence and prints the board as one JSON object once the target popup sequence has
// ended. Exit status: 0 on success, 2 for a level that cannot be played (the error on stderr), 3
// when the board never became playable.

#include <cstdio>
#include <cstdlib>

#include "board_session.h"
#include "command.h"
#include "platform/log.h"

namespace {

int RunBoard(const std::vector<std::string>& arguments) {
  cli::Arguments args(arguments);
  const std::string level = args.Value("--level");
  if (level.empty()) {
    std::fprintf(stderr, "board: --level <number or file> is required\n");
    return 1;
  }
  char* end = nullptr;
  const std::string seedText = args.Value("--seed", "1");
  const unsigned long long seed = std::strtoull(seedText.c_str(), &end, 10);
  if (seedText.empty() || *end != '\0') {
    std::fprintf(stderr, "board: --seed must be a number\n");
    return 1;
  }
  // Only what goes wrong reaches stderr; the log itself is kept in memory.
  platform::Log::SetEchoLevel(args.Has("--verbose") ? platform::LogLevel::Info
                                                    : static_cast<platform::LogLevel>(99));
  BoardSession session(seed);
  std::string error;
  if (!session.Start(level, error)) {
    std::fprintf(stderr, "board: level cannot be played: %s\n", error.c_str());
    return 2;
  }
  if (!session.RunUntilPlayable(error)) {
    std::fprintf(stderr, "board: %s\n", error.c_str());
    return 3;
  }
  std::printf("%s\n", session.BoardJson().c_str());
  return 0;
}

cli::CommandRegistration registration(
    "board",
    "--level <number or file> [--seed N] [--verbose]  print a level's board after its start",
    RunBoard);

}  // namespace
