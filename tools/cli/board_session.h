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

class Board;

class BoardSession {
 public:
  // The level number a level file given by path plays as, when its name is not a number.
  static constexpr int kFileLevel = 1000;

  explicit BoardSession(uint64_t seed);
  ~BoardSession();

  // Loads the level (a number: the game's level file; anything else: a file path) and opens the
  // play scene. False, with error, when the level cannot be played or the board cannot be built.
  bool Start(const std::string& level, std::string& error);
  // Runs frames until the board waits for the player's first swap; false (error says the state)
  // when that does not happen within maxSeconds of game time.
  bool RunUntilPlayable(std::string& error, double maxSeconds = 60);

  platform::HeadlessApp& app() { return *app_; }
  Board* board() const;
  // The board as one JSON object: rows, columns, state, moveLeft, score, targetsLeft and the
  // tiles, waffles, items and cages grids (row 0 first) of enumeration numbers.
  std::string BoardJson() const;

 private:
  std::unique_ptr<platform::HeadlessApp> app_;
};
