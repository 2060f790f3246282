#pragma once
// The configuration life counter: a second lives count kept with the game settings, raised by one
// at every win, persisted when the app quits (SaveLifeInfo) and shown by the Life component.
// Keys in the engine's preference store: "string_life" (int), "string_timer" (float seconds),
// "string_exit_date_time" (date text, see date_text.h).
//
// One process-wide counter (Shared()) holds the values; the game settings object forwards to it.

#include <functional>
#include <string>

#include "platform/clock.h"

struct ConfigLifeCounter {
  using NowFunction = std::function<platform::WallTime()>;

  static constexpr const char* stringLife = "string_life";
  static constexpr const char* stringTimer = "string_timer";
  static constexpr const char* exit_date_time = "string_exit_date_time";

  int life = 0;
  float timer = 0;  // seconds left to the next life; 0 = no period running
  std::string exitDateTime;
  int maxLife = 5;
  int lifeRecoveryHour = 0;
  int lifeRecoveryMinute = 30;
  int lifeRecoverySecond = 0;
  int recoveryCostPerLife = 10;
  NowFunction now;

  // Values from the progress settings, the engine's wall clock.
  static ConfigLifeCounter FromSettings();
  // FromSettings with the stored values read in.
  static ConfigLifeCounter Stored();
  // The process-wide counter, made by Stored(), so a quit before any life display was shown saves
  // the stored values back unchanged.
  static ConfigLifeCounter& Shared();

  float OneLifeRecoveryTime() const;
  // A win: one more life, never above maxLife.
  void AddLifeForWin() { AddLife(1); }
  void AddLife(int count);
  // One life less (whatever count is, never below 0); the exit date becomes now.
  void ReduceLife(int count);
  // Reads life, timer and exit date from the store (a full count when nothing is stored).
  void LoadStored();
  // The app quits: stores timer, life and now, and saves the store.
  void SaveLifeInfo();

  // Runs the timer for seconds: every completed period adds a life, the timer keeps the rest.
  void Advance(float seconds);
  // Catches up the time since exitDateTime; whether the timer must keep running.
  bool CatchUp();

  std::string NowText() const;
};
