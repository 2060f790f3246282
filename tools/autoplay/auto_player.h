#pragma once
// The auto-player: plays whole games of a level headless through the real game, as a player
// would. Each game starts as a new app with its own seed and a fresh data folder; swaps are drags
// through the pointer path (BoardSession::PlayerSwap), the out-of-moves and skip-level offers are
// declined with their close buttons, and the game ends when the win or the lose popup opens.
//
//   GamePlayer player({.level = "12", .policy = Policy::kGreedy});
//   for (int k = 0; k < 100; ++k) results.push_back(player.Play(GameSeed(7, k)));
//   const Summary summary = Summarize(results);
//
// A game is the same game every time it is played with the same setup and seed, and the same as
// the play command given the command line of PlayCommandLine.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moves.h"
#include "policy.h"

class BoardSession;

namespace autoplay {

struct GameSetup {
  std::string level;                // a level number, or a level file's path
  Policy policy = Policy::kGreedy;  // how swaps are chosen
  bool beginBoosters = false;       // all three begin boosters chosen before the level
  bool fastForward = true;          // idle frames run as one (the same game, sooner)
  bool timeJumps = true;            // with fastForward, also frames in which tweens only move
  bool keepFinalBoard = false;      // GameResult::finalBoard is filled (costs a little time)
  // Effects, score count-ups and flying copies are made as in the game; off, only their timing
  // (the same game, sooner).
  bool presentation = false;
  // A GamePlayer makes a new app for every game instead of resetting its one app (the same game,
  // slower).
  bool freshAppPerGame = false;

  bool operator==(const GameSetup&) const = default;
};

enum class GameEnd {
  kWon,         // the win popup opened
  kLost,        // the lose popup opened (offers declined)
  kStuck,       // neither within the bounds below; error says where the game stood
  kUnplayable,  // the level could not be loaded or built; error says why
};

const char* GameEndName(GameEnd end);

// One step of a game as the play command replays it: a swap, or a wait until the game has
// reshuffled a board that has no move.
struct Step {
  bool reshuffle = false;
  Swap swap;  // when not reshuffle

  // The play command's --swap value: "I,J,DIR" or "reshuffle".
  std::string Text() const { return reshuffle ? "reshuffle" : swap.Text(); }
};

struct GameResult {
  uint64_t seed = 0;
  GameEnd end = GameEnd::kStuck;
  std::string error;              // why the game is stuck or unplayable; empty otherwise
  int moves = 0;                  // the move budget at the first swap (begin boosters included)
  int score = 0;                  // final score (after the pre-win auto-play on a win)
  int stars = 0;                  // stars of a won game
  int movesLeftOnWin = 0;         // moves left when the last target was reached
  int targetsLeft = 0;            // amounts still to collect on a loss (score targets left out)
  bool startedWithLines = false;  // the first board already held a line of three
  std::vector<Step> steps;        // every drag made and reshuffle waited for, in order
  int swaps = 0;                  // drags made, refused ones included
  int refusedSwaps = 0;           // drags the game swapped back
  int offersDeclined = 0;
  double gameSeconds = 0;  // game time the whole game took
  int64_t frames = 0;      // frames run (a fast-forwarded group of idle frames is one)
  int64_t gameFrames = 0;  // frames of game time, as frame-by-frame play runs them
  std::string finalBoard;  // the board's JSON at the end (keepFinalBoard), as play prints it
};

// Bounds that make every game end.
struct Limits {
  double turnSeconds = 600;      // game time one turn may take to come to rest
  double secondsPerMove = 120;   // the whole game: this much per move of the budget ...
  double extraSeconds = 600;     // ... plus this
  int refusedInARow = 8;         // drags in a row the game swaps back
  double reshuffleSeconds = 40;  // waiting for the game to reshuffle a board without a move
};

// Plays the games of a run: one app and backend for all of them, reset between games
// (BoardSession::Reset), unless the setup asks for a fresh app per game. Every game is the game
// a fresh app plays with its seed, whatever was played before it.
class GamePlayer {
 public:
  explicit GamePlayer(GameSetup setup, Limits limits = {});
  ~GamePlayer();
  GamePlayer(const GamePlayer&) = delete;
  GamePlayer& operator=(const GamePlayer&) = delete;

  GameResult Play(uint64_t seed);

 private:
  GameSetup setup_;
  Limits limits_;
  std::unique_ptr<BoardSession> session_;
};

// One game on an app of its own.
GameResult PlayGame(const GameSetup& setup, uint64_t seed, const Limits& limits = {});

// Every game saves its progress in a fresh data folder that nobody else opens; on a disk the
// saves cost more than the game. This keeps the games' own folders in the process's memory
// (HeadlessApp::KeepOwnDataInMemory), and with TMPDIR unset moves the temporary folder of
// anything else to /dev/shm when there is one; an empty TMPDIR counts as unset. Call before the
// first game.
void KeepGameDataInMemory();

// The seed of game `index` of a batch started with `batchSeed`: spread, and at most 48 bits so it
// reads well in JSON and on a command line.
uint64_t GameSeed(uint64_t batchSeed, int index);

// The play command that plays the game again: scripts/cli play --level ... --seed ... --swap ...
std::string PlayCommandLine(const GameSetup& setup, const GameResult& result);

// What a batch of games of one level says.
struct Summary {
  int games = 0;
  int won = 0, lost = 0, stuck = 0, unplayable = 0;
  int stars[4] = {0, 0, 0, 0};  // won games by stars earned
  double meanScore = 0;
  int scoreQuantiles[5] = {};     // 10 %, 25 %, 50 %, 75 %, 90 % of every finished game's score
  int winScoreQuantiles[5] = {};  // the same of the won games' scores
  double meanMovesLeftOnWin = 0;
  double meanTargetsLeftOnLoss = 0;
  double meanSwaps = 0;  // drags per game
  double meanGameSeconds = 0;
  double meanFrames = 0;  // frames run per game
  double winRate() const { return games ? static_cast<double>(won) / games : 0; }
};

Summary Summarize(const std::vector<GameResult>& results);

}  // namespace autoplay
