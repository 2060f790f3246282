#pragma once
// The lives logic: lives capped at CapOfLife refill one at a time, one every TotalTimeForRestLife
// seconds, also while the app is closed. Plain class with an injected wall clock; the component
// LIFESAddCounter2 drives it from the engine's lifecycle.
//
// Persistent keys in the engine's preference store (each change is saved at once): "Lifes",
// "RestLifeTimer", "DateOfExit" (date text, see date_text.h), "LauchedLifesUpdate2".
// The stored triple (Lifes, RestLifeTimer, DateOfExit) always describes one moment: whenever the
// timer grants or a spend starts a life, the timer and now are stored with the count, so a restart
// after a crash catches up from the right moment instead of granting time twice.

#include <functional>
#include <string>

#include "platform/clock.h"

// The values every counter shares (static members of the lives counter).
struct LivesState {
  int Lifes = 0;
  int CapOfLife = 5;
  float RestLifeTimer = 0;  // seconds left until the next life
  std::string DateOfExit;   // when the counter last stopped watching time
};

class LivesCounter {
 public:
  using NowFunction = std::function<platform::WallTime()>;

  LivesCounter(LivesState& state, NowFunction now);

  float TotalTimeForRestLife = 1800;  // seconds for one life
  bool startTimer = false;            // the catch-up ran since the last enable or resume

  LivesState& state() { return *state_; }

  int GetLife();
  void AddLife(int count);
  void SpendLife(int count);
  void RestoreLifes();
  void ResetTimer();
  void TimeCount(float tick);
  // Catches up the time since DateOfExit; whether the timer must keep running.
  bool CheckPassedTime();

  // Lifecycle moments, called by the component.
  void OnCreated();
  void OnStarted();
  void OnEnabledOrResumed() { startTimer = false; }
  void OnPaused();
  void OnDisabled();

  // What the labels show after a frame.
  struct Display {
    bool timeTextEnabled = false;  // the time label is switched on (not touched when false)
    std::string timeText;          // "mm:ss" or "FULL"; empty = leave the label as it is
    std::string lifesText;
  };
  // One frame of frameTime seconds; hasLifesLabel mirrors whether the scene gave a lives label.
  Display Update(float frameTime, bool hasLifesLabel = true);

 private:
  std::string NowText() const;
  double SecondsSince(const std::string& date) const;
  void StoreLifes();
  void StoreMoment(bool timerEvenIfNotPositive);

  LivesState* state_;  // never null; shared by every counter
  NowFunction now_;
};
