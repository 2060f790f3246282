#pragma once
// The saved progress as plain data, and its file form: one JSON object inside an MS-NRBF string
// (see nrbf_string.h). Members are written in this order: "player_coin", "opened_level",
// "single_breaker", "row_breaker", "column_breaker", "rainbow_breaker", "oven_breaker",
// "begin_five_moves", "begin_rainbow", "begin_bomb_breaker", "level_statistics" (an array of
// {"level_number", "level_score", "level_star"}). Readers accept any order and whitespace.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LevelStatistic {
  int32_t level_number = 0;
  int32_t level_score = 0;  // best score
  int32_t level_star = 0;   // best stars, 0 to 3
  bool operator==(const LevelStatistic&) const = default;
};

struct ProgressRecord {
  int32_t playerCoin = 0;
  int32_t openedLevel = 0;  // raised to 1 when written and when read
  int32_t singleBreaker = 0;
  int32_t rowBreaker = 0;
  int32_t columnBreaker = 0;
  int32_t rainbowBreaker = 0;
  int32_t ovenBreaker = 0;
  int32_t beginFiveMoves = 0;
  int32_t beginRainbow = 0;
  int32_t beginBombBreaker = 0;
  std::vector<LevelStatistic> levelStatistics;  // in the order first recorded
  bool operator==(const ProgressRecord&) const = default;

  // The most coins and booster stocks a record holds; more is damage or a hand edit.
  static constexpr int32_t kMaxCoins = 1000000000;
  static constexpr int32_t kMaxStock = 1000000;

  // The record of a fresh install: the configured initial coins and stocks, level 1 open.
  static ProgressRecord Initial();
  // Brings every member into its valid range (opened level 1..lastLevel, coins and stocks from 0
  // to their maximum, stars 0..3, scores from 0); what was changed, for the log.
  std::vector<std::string> Clamp(int32_t lastLevel);
  // Compact JSON text in the member order above (indent >= 0 pretty-prints, for tools).
  std::string ToJson(int indent = -1) const;
  // The whole file: the JSON text as an MS-NRBF string.
  std::string ToFileBytes() const { return FileBytesOf(ToJson()); }
  static std::string FileBytesOf(std::string_view json);
};

struct ProgressReadResult {
  ProgressRecord record;              // the best data the bytes hold
  std::string text;                   // the JSON text found in the file (empty when none)
  std::vector<std::string> problems;  // what was wrong; empty for a sound record
  bool damaged() const { return !problems.empty(); }
};

// Reads a record file's bytes. Never throws. Members that are missing or cannot be read as 32-bit
// integers keep the value in fallback (and are listed in problems); level entries without a
// readable "level_number" are dropped, other bad members of an entry read as 0.
ProgressReadResult ReadProgressRecord(std::string_view fileBytes, const ProgressRecord& fallback);
