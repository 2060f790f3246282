/*
 * Keeps the lives, the refill timer and the exit date in a shared state and mirrors them to the
 * preference store. startTimer separates two phases: while it is false, time since DateOfExit is
 * still owed and CheckPassedTime settles it; once true, Update feeds frame time to TimeCount.
 * OnStarted must load the stored values before the first Update, or the catch-up would work from
 * whatever the shared state held.
 */
#include "progress/lives_counter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "progress/date_text.h"
#include "progress/progress_keys.h"

using platform::EnginePrefs;

LivesCounter::LivesCounter(LivesState& state, NowFunction now)
    : state_(&state), now_(std::move(now)) {}

std::string LivesCounter::NowText() const {
  return FormatDateText(now_());
}

double LivesCounter::SecondsSince(const std::string& date) const {
  auto parsed = ParseDateText(date);
  if (!parsed) {
    // A text from an older build or a hand edit: counting from now loses at most one absence.
    platform::Log::Warning("lives: the stored date \"" + date +
                           "\" cannot be read; counting from now");
    return 0;
  }
  const auto now = std::chrono::floor<std::chrono::milliseconds>(now_());
  const double seconds = std::chrono::duration<double>(now - *parsed).count();
  // A clock set back must not add time to the timer.
  return std::max(0.0, seconds);
}

void LivesCounter::StoreLifes() {
  EnginePrefs::SetInt(EngineKeys::Lifes, state_->Lifes);
  EnginePrefs::Save();
}

// With false, a timer at or below 0 is not written and the store keeps its previous timer; the
// count and date are written either way.
void LivesCounter::StoreMoment(bool timerEvenIfNotPositive) {
  if (timerEvenIfNotPositive || state_->RestLifeTimer > 0) {
    EnginePrefs::SetFloat(EngineKeys::RestLifeTimer, state_->RestLifeTimer);
  }
  EnginePrefs::SetInt(EngineKeys::Lifes, state_->Lifes);
  EnginePrefs::SetString(EngineKeys::DateOfExit, state_->DateOfExit);
  EnginePrefs::Save();
}

int LivesCounter::GetLife() {
  // The lowered count is stored at once, so the store does not keep a value above the cap.
  if (state_->Lifes > state_->CapOfLife) {
    state_->Lifes = state_->CapOfLife;
    StoreLifes();
  }
  return state_->Lifes;
}

void LivesCounter::AddLife(int count) {
  state_->Lifes += count;
  if (state_->Lifes >= state_->CapOfLife) {
    state_->Lifes = state_->CapOfLife;
    ResetTimer();
  }
  StoreLifes();
}

void LivesCounter::SpendLife(int count) {
  if (state_->Lifes <= 0) return;
  // This must be read before the subtraction, which would hide that the lives were full.
  const bool wasFull = state_->Lifes >= state_->CapOfLife;
  // A negative count is treated as 0, and the result stops at 0: spending 3 of 2 lives leaves 0.
  state_->Lifes = std::max(0, state_->Lifes - std::max(0, count));
  if (wasFull) {
    // The refill starts now with a whole period; an old exit date must not count.
    ResetTimer();
    state_->DateOfExit = NowText();
    StoreMoment(true);
  } else if (startTimer) {
    state_->DateOfExit = NowText();
    StoreMoment(false);
  } else {
    // A catch-up is still due from the stored moment: leave it as it is.
    StoreLifes();
  }
}

void LivesCounter::RestoreLifes() {
  state_->Lifes = state_->CapOfLife;
  StoreLifes();
}

void LivesCounter::ResetTimer() {
  state_->RestLifeTimer = TotalTimeForRestLife;
}

void LivesCounter::TimeCount(float tick) {
  // A timer at 0 means no period is running, so a whole one starts before the tick is taken off.
  if (state_->RestLifeTimer <= 0) ResetTimer();
  state_->RestLifeTimer -= tick;
  // The life is granted at one second left, not at zero: 1.01 minus a tick of 0.02 gives 0.99,
  // which adds a life and restarts the period.
  if (state_->RestLifeTimer <= 1 && state_->Lifes < state_->CapOfLife) {
    AddLife(1);
    ResetTimer();
    // AddLife has stored only the count; the new timer and date must follow it, or a restart would
    // count from the old moment.
    state_->DateOfExit = NowText();
    StoreMoment(true);
  }
}

bool LivesCounter::CheckPassedTime() {
  // Without a usable exit date the count starts now, so about zero seconds have passed.
  if (state_->DateOfExit.empty() || state_->DateOfExit == ZeroDateText()) {
    state_->DateOfExit = NowText();
  }
  const double elapsed = SecondsSince(state_->DateOfExit);
  // With 3 of 5 lives and 1800 seconds per life, more than 3600 seconds away fills everything.
  // False then leaves startTimer unset, as no timer is needed.
  if (elapsed > double(TotalTimeForRestLife) * (state_->CapOfLife - state_->Lifes)) {
    RestoreLifes();
    state_->RestLifeTimer = 0;
    return false;
  }
  TimeCount(static_cast<float>(elapsed));
  return true;
}

void LivesCounter::OnCreated() {
  // The flag is stored together with the full count, so later starts keep the lives the player has
  // left.
  if (EnginePrefs::GetInt(EngineKeys::LauchedLifesUpdate2, 0) == 0) {
    state_->Lifes = state_->CapOfLife;
    EnginePrefs::SetInt(EngineKeys::Lifes, state_->CapOfLife);
    EnginePrefs::SetInt(EngineKeys::LauchedLifesUpdate2, 1);
    EnginePrefs::Save();
  }
}

void LivesCounter::OnStarted() {
  state_->RestLifeTimer = EnginePrefs::GetFloat(EngineKeys::RestLifeTimer, 0);
  // A stored timer that is not finite or is negative becomes 0, which TimeCount replaces with a
  // whole period.
  if (!std::isfinite(state_->RestLifeTimer) || state_->RestLifeTimer < 0) state_->RestLifeTimer = 0;
  // The stored timer may exceed the current period, for example after the period was shortened; it
  // is cut to fit.
  state_->RestLifeTimer = std::min(state_->RestLifeTimer, TotalTimeForRestLife);
  state_->DateOfExit = EnginePrefs::GetString(EngineKeys::DateOfExit, "");
  state_->Lifes = std::clamp(EnginePrefs::GetInt(EngineKeys::Lifes, 0), 0, state_->CapOfLife);
}

void LivesCounter::OnPaused() {
  // A catch-up still due would be lost when the exit date moves to now.
  if (!startTimer && state_->Lifes < state_->CapOfLife && CheckPassedTime()) startTimer = true;
  state_->DateOfExit = NowText();
  StoreMoment(false);
}

void LivesCounter::OnDisabled() {
  if (!startTimer && state_->Lifes < state_->CapOfLife && CheckPassedTime()) startTimer = true;
  state_->DateOfExit = NowText();
  // Unlike a pause, this also writes a timer of 0, replacing an older stored value.
  StoreMoment(true);
}

LivesCounter::Display LivesCounter::Update(float frameTime, bool hasLifesLabel) {
  if (!startTimer) {
    if (state_->Lifes < state_->CapOfLife && CheckPassedTime()) {
      startTimer = true;
    }
  }
  // The catch-up may have just filled the lives, so the cap is tested again before this frame's
  // time counts.
  if (startTimer && state_->Lifes < state_->CapOfLife) TimeCount(frameTime);

  Display display;
  if (state_->Lifes < state_->CapOfLife) {
    const float left = std::max(0.0f, state_->RestLifeTimer);
    // Minutes are not split into hours: 3725 seconds shows as "62:05".
    const int minutes = static_cast<int>(std::floor(left / 60));
    const int seconds = static_cast<int>(std::floor(left - minutes * 60.0f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    display.timeTextEnabled = true;
    display.timeText = buffer;
  } else if (hasLifesLabel) {
    // Without a lives label the text stays empty, which tells the component to leave the time
    // label alone.
    display.timeText = "FULL";
  }
  display.lifesText = std::to_string(state_->Lifes);
  return display;
}
