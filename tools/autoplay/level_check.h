#pragma once
// The check every shipped level passes: it loads and builds, starts without a line of three, and
// the greedy auto-player wins it at least once in K games without getting stuck.

#include <string>
#include <vector>

#include "auto_player.h"

namespace autoplay {

struct LevelCheck {
  std::string level;
  std::vector<std::string> faults;  // empty: the level passes
  Summary summary;
  int moves = 0;  // the move budget of the level's games
  bool ok() const { return faults.empty(); }
};

LevelCheck CheckLevel(const std::string& level, int games, uint64_t batchSeed);

// The shipped levels: 1 to Configure.maxLevel of the game's settings, and the start-up level.
std::vector<int> ShippedLevels();
// Level files numbered past Configure.maxLevel (never shipped): what to say about them, or empty.
std::string LevelFilesBeyondTheLastLevel();

}  // namespace autoplay
