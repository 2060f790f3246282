#pragma once
// The names under which progress is kept: the record file and its JSON members, and the game's
// keys in the engine's preference store with the component that owns each.

#include "framework/core/sound_keys.h"

struct ProgressKeys {
  static constexpr const char* game_data = "cookie.dat";
  static constexpr const char* player_coin = "player_coin";
  static constexpr const char* opened_level = "opened_level";
  static constexpr const char* single_breaker = "single_breaker";
  static constexpr const char* row_breaker = "row_breaker";
  static constexpr const char* column_breaker = "column_breaker";
  static constexpr const char* rainbow_breaker = "rainbow_breaker";
  static constexpr const char* oven_breaker = "oven_breaker";
  static constexpr const char* begin_five_moves = "begin_five_moves";
  static constexpr const char* begin_rainbow = "begin_rainbow";
  static constexpr const char* begin_bomb_breaker = "begin_bomb_breaker";
  static constexpr const char* level_statistics = "level_statistics";
  static constexpr const char* level_number = "level_number";
  static constexpr const char* level_score = "level_score";
  static constexpr const char* level_star = "level_star";
};

// Keys of the engine's key-value preference store used by the game (not part of the record).
struct EngineKeys {
  static constexpr const char* music_on = Orvex::SoundKeys::kMusic;  // the sound manager's
  static constexpr const char* sound_on = Orvex::SoundKeys::kSound;
  static constexpr const char* EnableNotifications = "EnableNotifications";  // int, missing = on
  static constexpr const char* Lifes = "Lifes";                              // int, lives counter
  static constexpr const char* RestLifeTimer = "RestLifeTimer";  // float seconds, lives counter
  static constexpr const char* DateOfExit = "DateOfExit";        // date text, lives counter
  static constexpr const char* LauchedLifesUpdate2 = "LauchedLifesUpdate2";  // int marker
  static constexpr const char* LevelInPlay = "LevelInPlay";    // int, a started level not yet won
  static constexpr const char* string_life = "string_life";    // int, configuration counter
  static constexpr const char* string_timer = "string_timer";  // float, configuration counter
  static constexpr const char* string_exit_date_time = "string_exit_date_time";  // date text
  static constexpr const char* TrysN = "TrysN";  // int, failed tries on the highest open level
  static constexpr const char* TrysL = "TrysL";  // int, the level TrysN counts for
  static constexpr const char* LastFreeTurnTimeTicks = "LastFreeTurnTimeTicks";  // lucky wheel
  static constexpr const char* LastRewardTime = "LastRewardTime";  // text, daily reward
  static constexpr const char* LastReward = "LastReward";          // int, daily reward
  // int, the day (UTC, days since 1970) the map last opened the daily rewards by itself
  static constexpr const char* DailyRewardsOfferDay = "DailyRewardsOfferDay";
  static constexpr const char* FirstInapp = "FirstInapp";             // int, analytics marker
  static constexpr const char* SpinShowed = "SpinShowed";             // int, analytics marker
  static constexpr const char* playerID = "BackEndManager.playerID";  // text, scores server
  static constexpr const char* storage_player = "storage_player";     // text, scores client
  static constexpr const char* stamp = "stamp";  // text, device stamp of the preferences cipher key
};
