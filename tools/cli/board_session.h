#pragma once
// A level built headless through the real play scene and start sequence, shared by the commands
// that look at or play a board (board, play, autoplay).
//
//   BoardSession session(seed);
//   if (!session.Start("12", error)) ...   // a level number, or a level file's path
//   session.RunUntilPlayable(error);       // the target popup sequence has ended
//   std::puts(session.BoardJson().c_str());

#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless/headless_app.h"
#include "platform/object.h"

class Board;
class Configure;

class BoardSession {
 public:
  // The level number a level file given by path plays as, when its name is not a number.
  static constexpr int kFileLevel = 1000;

  explicit BoardSession(uint64_t seed);
  ~BoardSession();

  // Back to a new session with this seed on the same app (HeadlessApp::Reset): every object,
  // sequence and tween of the last game gone, the clock at 0, a fresh data folder. The choices
  // made before Start (boosters, hints, presentation) are gone too; make them again.
  void Reset(uint64_t seed);

  // Chooses all three begin boosters for the level, as a player who owns them would; call before
  // Start.
  void UseBeginBoosters();

  // Switches the hint checker off (no hint, no no-move regeneration); call before Start.
  void DisableHints();

  // Plays without effects, score count-ups and flying copies, keeping their timing (the same
  // game); call before Start.
  void SkipPresentation();

  // Loads the level (a number: the game's level file; anything else: a file path) and opens the
  // play scene. False, with error, when the level cannot be played or the board cannot be built.
  bool Start(const std::string& level, std::string& error);
  // Runs frames until the board waits for the player's first swap; false (error says the state)
  // when that does not happen within maxSeconds of game time.
  bool RunUntilPlayable(std::string& error, double maxSeconds = 60);

  // [SECTION] Playing turns (play command).
  // The turn is over: the board waits for the player with nothing locked, resolving, destroyed,
  // falling or flying, or a popup that ends the turn (win, lose, skip, out of moves) is open.
  bool TurnOver() const;
  // The name of the open popup that ends the turn, or empty.
  std::string TurnEndingPopup() const;
  // One player's drag from the centre of cell (i, j) one cell towards (di, dj), through the real
  // pointer path, after waiting until the board accepts input; then runs until the turn is over.
  // False, with error naming the board's state, when the board does not accept the drag or does
  // not settle within maxSeconds of game time.
  bool PlayerSwap(int i, int j, int di, int dj, std::string& error, double maxSeconds = 600);
  // The board's counters, for error messages.
  std::string StateText() const;
  // Answers an open out-of-moves or skip-level offer with its close button, as a player who does
  // not pay, and runs until the offer has gone. declined tells whether one was open. False, with
  // error, when the offer does not go away within maxSeconds of game time.
  bool DeclineOffer(bool& declined, std::string& error, double maxSeconds = 30);
  // Runs until the game has reshuffled a board without a move (its hint checker does that after
  // an idle wait) and takes input again, or a popup ends the turn. False, with error, when that
  // does not happen within maxSeconds of game time.
  bool WaitForReshuffle(std::string& error, double maxSeconds = 40);

  platform::HeadlessApp& app() { return *app_; }
  Board* board() const;
  // The board as one JSON object: rows, columns, state, moveLeft, score, targetsLeft, the tiles,
  // waffles, items and cages grids (row 0 first) of enumeration numbers, the [row, column] cells
  // of the hint shown now ("hint", empty when none) and the copies flying to the targets
  // ("flying").
  std::string BoardJson() const;

 private:
  // The run's Configure, made now when the scene has not made it yet.
  Configure& RunConfigure();

  std::unique_ptr<platform::HeadlessApp> app_;
  mutable platform::Ref<Board> board_;  // the board found last; may be empty
};
