/*
 * Plays a level game after game through a BoardSession and turns the outcomes into results, replay
 * commands and batch figures. GamePlayer::Play readies a session for the seed and hands it to
 * PlayOn, whose loop looks at the game afresh on each pass: popups first, then whether the board
 * takes input, then a swap the policy picks from a BoardView. Steps and counters gather in one
 * GameResult, which Stuck completes when a bound is passed or a session call fails. Summarize
 * folds many results into counts, means and quantiles.
 */
#include "auto_player.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/board.h"
#include "board/level_loader.h"
#include "board_session.h"
#include "platform/app.h"

namespace autoplay {

namespace {

// Keeps the auto-player's draws apart from the game's, which use the seed itself.
constexpr uint64_t kPolicySalt = 0x5eed0fa1u;

// Mixes all 64 bits, so neighbouring inputs such as k and k + 1 give unrelated outputs. The
// arithmetic relies on unsigned wraparound.
uint64_t SplitMix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Sums what is left in target slots 1 to 4. Score targets are skipped because points would swamp
// the piece counts; without a loader no slot is skipped.
int TargetsLeft(const Board& board) {
  const LevelLoader* loader = LevelLoader::instance();
  int left = 0;
  for (int k = 1; k <= 4; ++k) {
    if (loader && loader->TargetType(k) == TARGET_TYPE::SCORE) continue;
    left += board.TargetLeft(k);
  }
  return left;
}

double Now(BoardSession& session) {
  return session.app().app().clock().time;
}

// Takes the result by value, so the steps and counters gathered so far stay in it. The final board
// is stored here even when keepFinalBoard is off, to show where the game stood.
GameResult Stuck(GameResult result, BoardSession& session, const std::string& what) {
  result.end = GameEnd::kStuck;
  result.error = what;
  result.gameSeconds = Now(session);
  result.gameFrames = session.app().app().clock().frameCount;
  result.finalBoard = session.BoardJson();
  return result;
}

}  // namespace

const char* GameEndName(GameEnd end) {
  switch (end) {
    case GameEnd::kWon:
      return "won";
    case GameEnd::kLost:
      return "lost";
    case GameEnd::kStuck:
      return "stuck";
    case GameEnd::kUnplayable:
      return "unplayable";
  }
  return "?";
}

void KeepGameDataInMemory() {
  platform::HeadlessApp::KeepOwnDataInMemory(true);
  // An empty TMPDIR names no folder (the temporary folder's lookup fails on it): as if unset.
  if (const char* chosen = std::getenv("TMPDIR"); chosen && *chosen) return;
  // Creating files in a folder needs both write and search permission. The last argument asks for
  // overwriting: an empty TMPDIR is still set, and setenv would otherwise leave it as it is.
  if (::access("/dev/shm", W_OK | X_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
}

uint64_t GameSeed(uint64_t batchSeed, int index) {
  // The batch seed is mixed before the index is added. With a plain sum, batch 7 game 1 and batch
  // 8 game 0 would both come from 8 and be the same game. The mask keeps the low 48 bits.
  return SplitMix(SplitMix(batchSeed) + static_cast<uint64_t>(index)) & 0xffffffffffffull;
}

namespace {

// Drops the frame counter's hook when the game is over: a kept session outlives the result.
struct PresentHook {
  BoardSession& session;
  ~PresentHook() { session.app().backend().OnPresent({}); }
};

GameResult PlayOn(BoardSession& session, const GameSetup& setup, uint64_t seed,
                  const Limits& limits) {
  GameResult result;
  result.seed = seed;
  session.app().SetFastForward(setup.fastForward);
  session.app().SetTimeJumps(setup.timeJumps);
  session.app().backend().OnPresent([&result](platform::App&) { ++result.frames; });
  // The callback above refers to the local result. Declared after it, this guard is destroyed
  // first and unhooks the callback on each way out of the function.
  const PresentHook hook{session};
  if (setup.beginBoosters) session.UseBeginBoosters();
  if (!setup.presentation) session.SkipPresentation();
  std::string error;
  if (!session.Start(setup.level, error)) {
    result.end = GameEnd::kUnplayable;
    result.error = error;
    return result;
  }
  if (!session.RunUntilPlayable(error)) return Stuck(result, session, error);
  Board* board = session.board();
  // Turns false once the board is destroyed. The raw pointer may only be used after this has been
  // checked, again after each call that runs the game.
  platform::Ref<Board> watched = board;
  result.moves = board->moveLeft;
  result.startedWithLines = !board->GetMatches(FIND_DIRECTION::NONE, 3).empty();
  platform::RandomService random(seed ^ kPolicySalt);
  // Counted in game time from the first playable moment. With the default limits and 30 moves that
  // is 600 + 120 * 30 = 4200 seconds from now.
  const double deadline = Now(session) + limits.extraSeconds + limits.secondsPerMove * result.moves;
  int refusedInARow = 0;
  int movesBeforeLast = 0;

  for (;;) {
    if (!watched) return Stuck(result, session, "the board was destroyed");
    if (Now(session) > deadline) {
      return Stuck(
          result, session,
          "the game did not end within " +
              std::to_string(int(limits.extraSeconds + limits.secondsPerMove * result.moves)) +
              " s of game time (" + session.StateText() + ")");
    }
    // Popups are handled before the input check, since the wait for input below also ends when one
    // opens and relies on this pass to deal with it.
    const std::string popup = session.TurnEndingPopup();
    if (popup == "WinPopup(Clone)" || popup == "LosePopup(Clone)") {
      const bool won = popup == "WinPopup(Clone)";
      result.end = won ? GameEnd::kWon : GameEnd::kLost;
      result.score = board->score;
      result.stars = won ? board->star : 0;
      // Derived from the count before the last swap, because the auto-play before the win popup
      // can change the board's own counter. A winning swap made with 5 moves left gives 4.
      result.movesLeftOnWin = won ? movesBeforeLast - 1 : 0;
      result.targetsLeft = won ? 0 : TargetsLeft(*board);
      result.gameSeconds = Now(session);
      result.gameFrames = session.app().app().clock().frameCount;
      if (setup.keepFinalBoard) result.finalBoard = session.BoardJson();
      return result;
    }
    if (!popup.empty()) {
      bool declined = false;
      // Two different failures: the call itself can fail with an error, or it can succeed and
      // report that this popup has nothing to decline. After a decline the loop starts over, as
      // another popup may follow.
      if (!session.DeclineOffer(declined, error)) return Stuck(result, session, error);
      if (!declined) {
        return Stuck(result, session, popup + " is open and cannot be answered");
      }
      ++result.offersDeclined;
      continue;
    }
    if (!board->AcceptsInput()) {
      // Between turns with nothing open the board takes input again once its sequences end.
      const bool ready = session.app().RunUntil(
          [&] { return !watched || watched->AcceptsInput() || !session.TurnEndingPopup().empty(); },
          limits.turnSeconds);
      // The wait ends well on a destroyed board, on accepted input or on a popup; the next pass
      // tells these apart. Only a wait that met none of them is stuck.
      if (!ready) {
        return Stuck(result, session,
                     "the board does not take input (" + session.StateText() + ")");
      }
      continue;
    }

    const BoardView view = BoardView::Of(*board);
    const std::vector<Move> legal = LegalMoves(view);
    std::optional<Swap> swap = ChooseSwap(setup.policy, *board, view, legal, random);
    if (!swap) {
      // No move: the game's hint checker reshuffles the board after its idle wait.
      result.steps.push_back(Step{.reshuffle = true, .swap = {}});
      // The step is already recorded, so a replay waits at the same point between the swaps.
      if (!session.WaitForReshuffle(error, limits.reshuffleSeconds)) {
        return Stuck(result, session, "no legal swap: " + error);
      }
      continue;
    }

    // Read before the drag: both the refusal test below and movesLeftOnWin need the count from
    // before the swap was paid for.
    movesBeforeLast = board->moveLeft;
    result.steps.push_back(Step{.swap = *swap});
    ++result.swaps;
    if (!session.PlayerSwap(swap->i, swap->j, swap->di, swap->dj, error, limits.turnSeconds)) {
      return Stuck(result, session, "swap " + swap->Text() + ": " + error);
    }
    if (!watched) return Stuck(result, session, "the board was destroyed");
    // A swap counts as refused only if it cost no move, opened no popup and left the picture equal
    // to the one taken before it. The move count alone would not do, as a swap that changed the
    // board without costing a move would look refused.
    const bool refused = board->moveLeft == movesBeforeLast && session.TurnEndingPopup().empty() &&
                         BoardView::Of(*board) == view;
    if (refused) {
      ++result.refusedSwaps;
      // With the default limit of 8, the eighth refusal in a row ends the game; one accepted swap
      // after seven starts the count again.
      if (++refusedInARow >= limits.refusedInARow) {
        return Stuck(result, session,
                     std::to_string(refusedInARow) +
                         " swaps in a row were swapped back, the last " + swap->Text());
      }
    } else {
      refusedInARow = 0;
    }
  }
}

}  // namespace

GamePlayer::GamePlayer(GameSetup setup, Limits limits)
    : setup_(std::move(setup)), limits_(limits) {}

GamePlayer::~GamePlayer() = default;

GameResult GamePlayer::Play(uint64_t seed) {
  // The first call has no session yet and builds one even when sessions are kept; later calls
  // reset it to the new seed.
  if (setup_.freshAppPerGame || !session_) {
    session_.reset();  // the old app goes before the new one takes the data folder's place
    session_ = std::make_unique<BoardSession>(seed);
  } else {
    session_->Reset(seed);
  }
  GameResult result = PlayOn(*session_, setup_, seed, limits_);
  if (setup_.freshAppPerGame) session_.reset();
  return result;
}

// Works on a copy of the setup, so forcing a fresh app does not alter the caller's.
GameResult PlayGame(const GameSetup& setup, uint64_t seed, const Limits& limits) {
  GameSetup fresh = setup;
  fresh.freshAppPerGame = true;
  return GamePlayer(fresh, limits).Play(seed);
}

// Writes the recorded steps in order, refused swaps included, so the policy is not needed to
// replay them. Level 12 with seed 5 and one wait gives "--level 12 --seed 5 --decline-offers
// --swap reshuffle".
std::string PlayCommandLine(const GameSetup& setup, const GameResult& result) {
  std::string line = "scripts/cli play --level " + setup.level + " --seed " +
                     std::to_string(result.seed) + " --decline-offers";
  if (setup.beginBoosters) line += " --begin-boosters";
  if (!setup.fastForward) line += " --no-fast-forward";
  for (const Step& step : result.steps) line += " --swap " + step.Text();
  return line;
}

namespace {

// 10 %, 25 %, 50 %, 75 % and 90 % by nearest rank: the smallest score with at least that share of
// the games at or below it. All 0 without scores.
void Quantiles(std::vector<int> scores, int (&out)[5]) {
  if (scores.empty()) return;
  std::sort(scores.begin(), scores.end());
  const double shares[5] = {0.10, 0.25, 0.50, 0.75, 0.90};
  for (int q = 0; q < 5; ++q) {
    // With 7 scores the 25 % rank is ceil(1.75) = 2, so index 1, and the median rank is ceil(3.5)
    // = 4, so index 3. The bounds here and below keep the index inside the list.
    const double rank = std::ceil(shares[q] * static_cast<double>(scores.size()));
    const size_t index = static_cast<size_t>(std::max(1.0, rank)) - 1;
    out[q] = scores[std::min(index, scores.size() - 1)];
  }
}

}  // namespace

Summary Summarize(const std::vector<GameResult>& results) {
  Summary summary;
  summary.games = static_cast<int>(results.size());
  std::vector<int> scores, winScores;
  double movesLeft = 0, targetsLeft = 0, swaps = 0, seconds = 0, frames = 0;
  for (const GameResult& game : results) {
    switch (game.end) {
      case GameEnd::kWon:
        ++summary.won;
        // The clamp keeps the index within the four slots whatever star count the board reported.
        ++summary.stars[std::clamp(game.stars, 0, 3)];
        movesLeft += game.movesLeftOnWin;
        break;
      case GameEnd::kLost:
        ++summary.lost;
        targetsLeft += game.targetsLeft;
        break;
      case GameEnd::kStuck:
        ++summary.stuck;
        break;
      case GameEnd::kUnplayable:
        ++summary.unplayable;
        break;
    }
    // Stuck and unplayable games have no final score and stay out of the score figures. Their
    // swaps, seconds and frames still count, so those means are over all games.
    if (game.end == GameEnd::kWon || game.end == GameEnd::kLost) scores.push_back(game.score);
    if (game.end == GameEnd::kWon) winScores.push_back(game.score);
    swaps += game.swaps;
    seconds += game.gameSeconds;
    frames += static_cast<double>(game.frames);
  }
  if (!scores.empty()) {
    double total = 0;
    for (int score : scores) total += score;
    summary.meanScore = total / static_cast<double>(scores.size());
  }
  Quantiles(scores, summary.scoreQuantiles);
  Quantiles(winScores, summary.winScoreQuantiles);
  // Each mean is divided by its own kind of game: two wins with 3 and 6 moves left give 4.5.
  // Without such games the mean stays 0 instead of dividing by zero.
  if (summary.won) summary.meanMovesLeftOnWin = movesLeft / summary.won;
  if (summary.lost) summary.meanTargetsLeftOnLoss = targetsLeft / summary.lost;
  if (summary.games) {
    summary.meanSwaps = swaps / summary.games;
    summary.meanGameSeconds = seconds / summary.games;
    summary.meanFrames = frames / summary.games;
  }
  return summary;
}

}  // namespace autoplay
