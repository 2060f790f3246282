#pragma once
// Board scenarios for tests: a level written as a picture of its cells, built into a real board in
// a headless app, driven by drags and read back as the same picture.
//
// Cell tokens (one per cell, separated by spaces):
//   #  no cell (NONE tile)        ~  pass-through hole          .  empty cell
//   ?  random cookie              @  rainbow                    m  marshmallow
//   b g o p r y                   plain cookie of that colour (blue green orange purple red yellow)
//   b| b- b+ bx                   column, row, bomb and X breaker of the colour
//   bg br                         gingerbread and rock candy of the colour
//   c1 .. c6                      chocolate of so many layers
//   $1 .. $20                     collectible of that number
// Waffle rows use 0-3 per cell, cage rows `c` or `.`.
//
//   scenario::Play play({.items = {"# # #", "r g r", "g r g"}});
//   play.Swap(1, 1, 2, 1);
//   EXPECT_EQ(play.Row(1), "...");

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board_types.h"
#include "platform/headless/headless_app.h"

class Board;
class Item;
class Node;

namespace scenario {

struct Level {
  std::vector<std::string> items = {};    // one entry per row, top first
  std::vector<std::string> waffles = {};  // empty = no waffles
  std::vector<std::string> cages = {};    // empty = no cages
  std::string cookies = "1,1,1,1,1,1";
  std::string weights = "10,10,10,10,10,10";
  int moves = 20;
  std::vector<std::string> targets = {};  // up to four "kind,amount[,colour]"; none: a score
  std::map<std::string, std::string> properties = {};  // any further level property
};

// A board of rows x columns whose top row has no cells (so nothing refills) and whose other cells
// hold plain cookies that form no line, not even after any one contiguous run of a column is
// removed: even columns cycle blue, green, orange; odd columns purple, red, yellow. `cells`
// overrides single cells: {{i, j}, token}.
std::vector<std::string> Filler(int rows, int columns,
                                const std::map<std::pair<int, int>, std::string>& cells = {});

// The level as a level file of the game's tile-map layout.
std::string LevelText(const Level& level);
// The token of a kind (as in the picture above); "?" for kinds without one.
std::string Token(ITEM_TYPE type);
ITEM_TYPE KindOfToken(const std::string& token);

struct Options {
  uint64_t seed = 1;
  bool showHint = false;    // most scenarios look at one turn, without the hint checker
  bool targetSlots = true;  // world objects standing in for the four target slots of the HUD
};

class Play {
 public:
  explicit Play(const Level& level, Options options = {});
  // Loads a level file of tests/fixtures/levels.
  static std::unique_ptr<Play> FromFixture(const std::string& name, Options options = {});
  ~Play();

  platform::HeadlessApp& app() { return *app_; }
  Board& board() { return *board_; }
  bool started() const;

  Node* At(int i, int j) const;
  Item* PieceAt(int i, int j) const;
  // The current cells of row i as tokens, or the whole board one row per line.
  std::string Row(int i) const;
  std::string Picture() const;
  int Count(ITEM_TYPE type) const;

  // A player's drag from cell (i, j) to cell (ti, tj); waits until the board is settled again.
  bool Swap(int i, int j, int ti, int tj, double maxSeconds = 30);
  // Starts the drag only.
  void Drag(int i, int j, int ti, int tj);
  // Runs until the board waits for the player with nothing moving, growing, flying or resolving.
  bool Settle(double maxSeconds = 30);
  bool Quiet() const;
  void Advance(double seconds);
  double Now() const;

  // Runs action (a drag, a call), then frames until the board is settled, and tells which of the
  // pieces on the board before the action started their destruction before the first fall: one
  // row per board row, `x` for such a piece, `.` for a piece that stayed, `#` for no piece.
  // everyFrame, when given, runs after every frame of the wait.
  std::vector<std::string> Blast(const std::function<void()>& action,
                                 const std::function<void()>& everyFrame = {},
                                 double maxSeconds = 30);
  // Game time at which the piece first in cell (i, j) started its destruction, during the last
  // Blast (any time, not only before the first fall); negative when it did not.
  double BlastTime(int i, int j) const;

 private:
  Play() = default;
  void Build(const std::string& text, const std::string& source, Options options);

  std::unique_ptr<platform::HeadlessApp> app_;
  Board* board_ = nullptr;
  std::map<std::pair<int, int>, double> blastTimes_;
};

}  // namespace scenario
