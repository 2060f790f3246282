// sugarfall-cli play --level <number or file> [--seed N] --swap I,J,DIR [--swap ...] [--trace]
// [--no-hint] [--idle SECONDS] [--decline-offers] [--begin-boosters]:
// builds the level headless as `board` does, then plays each swap as a player would: it waits
// until the board accepts input, drags from the centre of cell (row I, column J) one cell up,
// down, left or right through the real pointer path, and runs until the turn is over. It prints
// the board's JSON after the last swap, or after every swap with --trace (one object per line).
// --no-hint switches the hint checker off (hints on by default); --idle runs that much game time
// after the last turn before its JSON (after ten idle seconds the hint shows).
// --swap reshuffle waits instead until the game has reshuffled a board without a move;
// --decline-offers answers an out-of-moves or skip-level offer with its close button before the
// next swap; --begin-boosters chooses the three begin boosters. With these the command replays a
// game of the auto-player exactly (autoplay --replay prints the command line).
// Exit status: 0 on success, 1 for bad arguments, 2 for a level that cannot be played, 3 when the
// board does not take a swap or does not come to rest within 10 minutes of game time (the board's
// state goes to stderr, its JSON to stdout).

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/board.h"
#include "board_session.h"
#include "command.h"
#include "platform/log.h"

namespace {

constexpr double kTurnLimitSeconds = 600;  // game time a turn may take before it is an error

struct PlannedSwap {
  std::string text;
  int i = 0, j = 0;        // row, column
  int di = 0, dj = 0;      // one cell towards DIR
  bool reshuffle = false;  // no swap: wait for the game's reshuffle
};

std::optional<int> ParseIndex(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(text);
}

std::optional<PlannedSwap> ParseSwap(const std::string& text) {
  if (text == "reshuffle") return PlannedSwap{.text = text, .reshuffle = true};
  const size_t first = text.find(',');
  const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos || text.find(',', second + 1) != std::string::npos) {
    return std::nullopt;
  }
  const auto i = ParseIndex(text.substr(0, first));
  const auto j = ParseIndex(text.substr(first + 1, second - first - 1));
  const std::string direction = text.substr(second + 1);
  if (!i || !j) return std::nullopt;
  PlannedSwap swap{text, *i, *j};
  if (direction == "up") {
    swap.di = -1;
  } else if (direction == "down") {
    swap.di = 1;
  } else if (direction == "left") {
    swap.dj = -1;
  } else if (direction == "right") {
    swap.dj = 1;
  } else {
    return std::nullopt;
  }
  return swap;
}

int RunPlay(const cli::Arguments& args) {
  const std::string level = args.Value("--level");
  if (level.empty()) {
    return cli::UsageError("play", "--level <number or file> is required");
  }
  if (cli::RejectLevelNumber("play", level)) return 1;
  char* end = nullptr;
  const std::string seedText = args.Value("--seed", "1");
  const unsigned long long seed = std::strtoull(seedText.c_str(), &end, 10);
  if (seedText.empty() || *end != '\0') {
    return cli::UsageError("play", "--seed must be a number");
  }
  std::vector<PlannedSwap> swaps;
  for (const std::string& text : args.Values("--swap")) {
    auto swap = ParseSwap(text);
    if (!swap) {
      return cli::UsageError("play",
                             "--swap " + text + " is not I,J,DIR with DIR up, down, left or right");
    }
    swaps.push_back(*swap);
  }
  if (swaps.empty()) {
    return cli::UsageError("play", "at least one --swap I,J,DIR is required");
  }
  const std::string idleText = args.Value("--idle", "0");
  const double idle = std::strtod(idleText.c_str(), &end);
  if (idleText.empty() || *end != '\0' || !(idle >= 0 && idle <= 3600)) {
    return cli::UsageError("play", "--idle must be a number of seconds from 0 to 3600");
  }
  const bool trace = args.Has("--trace");
  const bool declineOffers = args.Has("--decline-offers");
  platform::Log::SetEchoLevel(args.Has("--verbose") ? platform::LogLevel::Info
                                                    : static_cast<platform::LogLevel>(99));

  BoardSession session(seed);
  if (args.Has("--no-hint")) session.DisableHints();
  // Frames in which nothing can happen are run as one; the game played is the same.
  session.app().SetFastForward(!args.Has("--no-fast-forward"));
  if (args.Has("--begin-boosters")) session.UseBeginBoosters();
  std::string error;
  if (!session.Start(level, error)) {
    std::fprintf(stderr, "play: level cannot be played: %s\n", error.c_str());
    return 2;
  }
  if (!session.RunUntilPlayable(error)) {
    std::fprintf(stderr, "play: %s\n", error.c_str());
    return 3;
  }
  const Board* board = session.board();
  for (size_t k = 0; k < swaps.size(); ++k) {
    const PlannedSwap& swap = swaps[k];
    bool declined = false;
    if (declineOffers && !session.DeclineOffer(declined, error)) {
      std::fprintf(stderr, "play: before swap %zu (%s): %s\n", k + 1, swap.text.c_str(),
                   error.c_str());
      std::printf("%s\n", session.BoardJson().c_str());
      return 3;
    }
    if (swap.reshuffle) {
      if (!session.WaitForReshuffle(error)) {
        std::fprintf(stderr, "play: swap %zu (reshuffle): %s\n", k + 1, error.c_str());
        std::printf("%s\n", session.BoardJson().c_str());
        return 3;
      }
      if (trace || k + 1 == swaps.size()) std::printf("%s\n", session.BoardJson().c_str());
      continue;
    }
    const int toRow = swap.i + swap.di, toColumn = swap.j + swap.dj;
    if (swap.i >= board->rows() || swap.j >= board->columns() || toRow < 0 || toColumn < 0 ||
        toRow >= board->rows() || toColumn >= board->columns()) {
      return cli::UsageError("play", "--swap " + swap.text + " leaves the board of " +
                                         cli::CountOf(board->rows(), "row", "rows") + " and " +
                                         cli::CountOf(board->columns(), "column", "columns") +
                                         " (I from 0 at the top, J from 0 at the left)");
    }
    const int movesBefore = board->moveLeft;
    if (!session.PlayerSwap(swap.i, swap.j, swap.di, swap.dj, error, kTurnLimitSeconds)) {
      std::fprintf(stderr, "play: swap %zu (%s): %s\n", k + 1, swap.text.c_str(), error.c_str());
      std::printf("%s\n", session.BoardJson().c_str());
      return 3;
    }
    // A swap that makes no line is swapped back and costs no move.
    const bool made = board->moveLeft != movesBefore;
    if (!made)
      std::fprintf(stderr, "play: swap %zu (%s) makes no line: undone\n", k + 1, swap.text.c_str());
    if (k + 1 == swaps.size() && idle > 0) session.app().Advance(idle);
    if (trace || k + 1 == swaps.size()) {
      nlohmann::ordered_json json = nlohmann::ordered_json::parse(session.BoardJson());
      json["swap"] = {{"text", swap.text}, {"made", made}};
      std::printf("%s\n", json.dump().c_str());
    }
  }
  return 0;
}

cli::CommandRegistration registration(
    "play",
    "--level <number or file> [--seed N] --swap I,J,DIR|reshuffle [--swap ...] [--trace] "
    "[--no-fast-forward] [--no-hint] [--idle SECONDS] [--decline-offers] [--begin-boosters] "
    "[--verbose]  play swaps and print the board: the piece in row I (0 at the top), column J "
    "(0 at the left) is dragged one cell up, down, left or right; \"swap\" in the JSON says "
    "whether it was made or undone",
    {{"--level", cli::Takes::Value},
     {"--seed", cli::Takes::Value},
     {"--swap", cli::Takes::RepeatedValue},
     {"--trace", cli::Takes::Nothing},
     {"--no-fast-forward", cli::Takes::Nothing},
     {"--no-hint", cli::Takes::Nothing},
     {"--idle", cli::Takes::Value},
     {"--decline-offers", cli::Takes::Nothing},
     {"--begin-boosters", cli::Takes::Nothing},
     {"--verbose", cli::Takes::Nothing}},
    RunPlay);

}  // namespace
