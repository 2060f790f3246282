/*
 * Counts lives that come back with time, as a life count plus the seconds left in the running
 * period. Stored builds a counter from the settings and then the preference store, and Shared
 * keeps one such counter for the process. While time runs, Advance moves the timer; after an
 * absence, CatchUp turns the time since exitDateTime into one Advance call or a full count.
 */
#include "progress/config_life_counter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "progress/date_text.h"
#include "progress/progress_settings.h"

ConfigLifeCounter ConfigLifeCounter::FromSettings() {
  const ProgressSettings& settings = ProgressSettings::Instance();
  ConfigLifeCounter counter;
  counter.maxLife = settings.maxLife;
  counter.lifeRecoveryHour = settings.lifeRecoveryHour;
  counter.lifeRecoveryMinute = settings.lifeRecoveryMinute;
  counter.lifeRecoverySecond = settings.lifeRecoverySecond;
  counter.recoveryCostPerLife = settings.recoveryCostPerLife;
  counter.now = [] { return platform::Time::Now(); };
  return counter;
}

ConfigLifeCounter ConfigLifeCounter::Stored() {
  ConfigLifeCounter counter = FromSettings();
  counter.LoadStored();
  return counter;
}

ConfigLifeCounter& ConfigLifeCounter::Shared() {
  static ConfigLifeCounter counter = Stored();
  return counter;
}

float ConfigLifeCounter::OneLifeRecoveryTime() const {
  // At least one second, since Advance divides by this; 0 h 30 min 0 s gives 1800.
  return std::max(1.0f, static_cast<float>(lifeRecoveryHour * 3600 + lifeRecoveryMinute * 60 +
                                           lifeRecoverySecond));
}

std::string ConfigLifeCounter::NowText() const {
  return FormatDateText(now ? now() : platform::Time::Now());
}

void ConfigLifeCounter::AddLife(int count) {
  life = std::min(maxLife, life + count);
}

void ConfigLifeCounter::ReduceLife(int /*count*/) {
  life = std::max(0, life - 1);
  exitDateTime = NowText();
}

void ConfigLifeCounter::LoadStored() {
  using platform::EnginePrefs;
  exitDateTime = EnginePrefs::GetString(exit_date_time, ZeroDateText());
  timer = EnginePrefs::GetFloat(stringTimer, 0);
  // NaN would pass the sign test alone, so finiteness is tested as well.
  if (!std::isfinite(timer) || timer < 0) timer = 0;
  life = std::clamp(EnginePrefs::GetInt(stringLife, maxLife), 0, maxLife);
}

void ConfigLifeCounter::SaveLifeInfo() {
  using platform::EnginePrefs;
  EnginePrefs::SetFloat(stringTimer, timer);
  EnginePrefs::SetInt(stringLife, life);
  EnginePrefs::SetString(exit_date_time, NowText());
  EnginePrefs::Save();
}

void ConfigLifeCounter::Advance(float seconds) {
  const float period = OneLifeRecoveryTime();
  if (timer <= 0) timer = period;  // a period starts when the first life is missing
  if (seconds < timer) {
    timer -= seconds;
    return;
  }
  // With a period of 1800, 600 left and 2500 seconds passed, rest is 1900: two lives are gained
  // and 1700 seconds remain.
  const float rest = seconds - timer;
  const int gained = 1 + static_cast<int>(std::floor(rest / period));
  AddLife(gained);
  timer = period - std::fmod(rest, period);
  if (life >= maxLife) timer = 0;
}

bool ConfigLifeCounter::CatchUp() {
  // The zero date stands for nothing stored; counting from it would fill the lives at once.
  if (exitDateTime.empty() || exitDateTime == ZeroDateText()) exitDateTime = NowText();
  double elapsed = 0;
  if (auto date = ParseDateText(exitDateTime)) {
    const auto current =
        std::chrono::floor<std::chrono::milliseconds>(now ? now() : platform::Time::Now());
    elapsed = std::max(0.0, std::chrono::duration<double>(current - *date).count());
  } else {
    platform::Log::Warning("lives: the stored date \"" + exitDateTime +
                           "\" cannot be read; counting from now");
  }
  // Moved only after elapsed is taken, so a second call does not count the same time again.
  exitDateTime = NowText();
  // Long absences end here, so Advance gets at most the periods still missing.
  if (elapsed > double(OneLifeRecoveryTime()) * (maxLife - life)) {
    life = maxLife;
    timer = 0;
    return false;
  }
  Advance(static_cast<float>(elapsed));
  return true;
}
