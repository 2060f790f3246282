/*
 * Mirrors the shared counter's lives and timer into two optional labels and drives that counter
 * frame by frame. Start fills and stores the lives when none are stored, then loads stored values
 * only while the timer is 0. Update switches from catching up to ticking through runTimer, and
 * reaching the maximum switches it back.
 */
#include "progress/life.h"

#include <cmath>
#include <cstdio>

#include "platform/clock.h"
#include "platform/engine_prefs.h"
#include "progress/date_text.h"

std::string Life::TimerText(float seconds) {
  const int total = static_cast<int>(std::floor(std::max(0.0f, seconds)));
  // 125 seconds gives "02:05"; 3725 gives 1, 2 and 5, so "01:02:05".
  const int hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
  char buffer[32];
  if (hours == 0) {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, rest);
  }
  return buffer;
}

void Life::Start() {
  using platform::EnginePrefs;
  ConfigLifeCounter& c = *counter_;
  if (!EnginePrefs::HasKey(ConfigLifeCounter::stringLife)) {
    c.life = c.maxLife;
    if (lifeText) lifeText->text = std::to_string(c.life);
    if (timerText) timerText->text = std::to_string(c.life) + "/" + std::to_string(c.life);
    EnginePrefs::SetInt(ConfigLifeCounter::stringLife, c.life);
    EnginePrefs::Save();
  }
  if (c.timer == 0) c.LoadStored();
  oneLifeRecoveryTime = c.OneLifeRecoveryTime();
}

void Life::Update() {
  ConfigLifeCounter& c = *counter_;
  // A successful catch-up sets runTimer, so Advance already runs in this same frame.
  if (!runTimer && c.life < c.maxLife && c.CatchUp()) runTimer = true;
  if (runTimer) c.Advance(platform::Time::unscaledDeltaTime());
  if (c.life < c.maxLife) {
    if (lifeText) lifeText->text = std::to_string(c.life);
    if (timerText) timerText->text = TimerText(c.timer);
  } else {
    if (lifeText) lifeText->text = std::to_string(c.life);
    if (timerText) timerText->text = std::to_string(c.life) + "/" + std::to_string(c.life);
    runTimer = false;
    c.timer = 0;
  }
}

// The timer is current as of now: a later catch-up must start here, not count this time again.
void Life::OnDisable() {
  if (runTimer) counter_->exitDateTime = counter_->NowText();
}

void Life::OnApplicationPause(bool paused) {
  if (paused) {
    if (runTimer) counter_->exitDateTime = counter_->NowText();
  } else {
    // Clearing runTimer makes the next Update call CatchUp for the time away before it ticks
    // again.
    runTimer = false;
  }
}
