#pragma once
// How the commands print a batch of games: one JSON object, or a few lines for a person.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "auto_player.h"

namespace autoplay {

// What a batch was and how long it took on the wall clock (not game time).
struct BatchInfo {
  GameSetup setup;
  uint64_t batchSeed = 0;
  double wallSeconds = 0;
  long peakResidentKiB = 0;  // of the whole process so far
};

nlohmann::ordered_json SummaryJson(const BatchInfo& batch, const Summary& summary,
                                   const std::vector<GameResult>& results);
std::string SummaryText(const BatchInfo& batch, const Summary& summary,
                        const std::vector<GameResult>& results);
// One game, for --replay.
nlohmann::ordered_json GameJson(const GameSetup& setup, const GameResult& result);
std::string GameText(const GameSetup& setup, const GameResult& result);
// The command that plays one game of the batch again.
std::string ReplayCommandLine(const GameSetup& setup, uint64_t seed);
// The process's peak resident memory in KiB.
long PeakResidentKiB();

}  // namespace autoplay
