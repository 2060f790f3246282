#pragma once
// The progress values a designer sets: the coins and booster stocks of a fresh install and the
// lives timings and prices. Read from "config/progress.json" in the read-only data folder:
//   {
//     "initialCoins": 200,
//     "initialBoosters": {"single_breaker": 1, ..., "begin_bomb_breaker": 1},  // record key names
//     "lives": {"totalTimeForRestLife": 1800, "recoveryCostPerLife": 10, "maxLife": 5,
//               "lifeRecoveryHour": 0, "lifeRecoveryMinute": 30, "lifeRecoverySecond": 0},
//     "luckyWheel": {"sectors": [50, 15, ..., 5],  // twelve prizes, sector 1 first
//                    "spinCost": 15, "freeTurnHours": 24, "freeTurnMinutes": 0,
//                    "freeTurnSeconds": 0},
//     "dailyRewards": {"rewards": [20, 30, ...]}  // coins of day 1, 2, ... of the streak
//   }
// Every member is optional and keeps its default when absent. A member of the wrong type, out of
// range or not a setting (misspelt) is an error naming the file and the member; the whole file
// then falls back to the defaults, so the game always starts.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ProgressSettings {
  int initialCoins = 200;
  int initialSingleBreaker = 1;
  int initialRowBreaker = 1;
  int initialColumnBreaker = 1;
  int initialRainbowBreaker = 1;
  int initialOvenBreaker = 1;
  int initialBeginFiveMoves = 1;
  int initialBeginRainbow = 1;
  int initialBeginBombBreaker = 1;

  float totalTimeForRestLife = 1800;  // seconds for one life of the lives counter
  int recoveryCostPerLife = 10;       // coins per missing life in the lives popup
  int maxLife = 5;                    // cap of the configuration life counter
  int lifeRecoveryHour = 0;           // one life of the configuration counter: h, min, s
  int lifeRecoveryMinute = 30;
  int lifeRecoverySecond = 0;

  std::array<int, 12> wheelSectors{50, 15, 10, 40, 10, 25, 30, 20, 15, 60, 20, 5};
  int spinCost = 15;       // coins per paid turn of the lucky wheel
  int freeTurnHours = 24;  // the period of the wheel's free turn: h, min, s
  int freeTurnMinutes = 0;
  int freeTurnSeconds = 0;

  std::vector<int> dailyRewards{20, 30, 40, 50, 60, 80, 120};  // coins of each day of the streak

  static constexpr const char* kFileName = "config/progress.json";

  // On error returns nothing and sets error to "<source>: <member> <what is wrong>".
  [[nodiscard]] static std::optional<ProgressSettings> Parse(const std::string& text,
                                                             const std::string& source,
                                                             std::string& error);
  // A missing or malformed file logs an error naming it and gives the defaults.
  static ProgressSettings Load(const std::filesystem::path& path);

  // The settings in use, read from the read-only data folder on first use.
  static const ProgressSettings& Instance();
  static void SetInstance(const ProgressSettings& settings);
  static void ResetInstance();
};
