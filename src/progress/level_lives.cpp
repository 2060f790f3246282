#include "progress/level_lives.h"

#include "platform/clock.h"
#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "progress/lifes_add_counter2.h"
#include "progress/progress_keys.h"
#include "progress/progress_settings.h"

using platform::EnginePrefs;

namespace {

// The lives as stored, over the counter values every lives counter shares. The map's counter may
// not have read the store yet (it reads it when it starts), so the stored values are taken.
template <typename F>
auto WithStoredCounter(F&& f) {
  LivesCounter counter(LIFESAddCounter2::Shared(), [] { return platform::Time::Now(); });
  counter.TotalTimeForRestLife = ProgressSettings::Instance().totalTimeForRestLife;
  counter.OnCreated();  // a first start fills the lives
  counter.OnStarted();
  return f(counter);
}

}  // namespace

namespace level_lives {

int Lives() {
  if (LIFESAddCounter2* counter = LIFESAddCounter2::instance()) return counter->GetLife();
  return WithStoredCounter([](LivesCounter& counter) { return counter.GetLife(); });
}

void Started(int level) {
  Settle();
  EnginePrefs::SetInt(EngineKeys::LevelInPlay, level);
  EnginePrefs::Save();
}

void Won() {
  if (!EnginePrefs::HasKey(EngineKeys::LevelInPlay)) return;
  EnginePrefs::DeleteKey(EngineKeys::LevelInPlay);
  EnginePrefs::Save();
}

bool Settle() {
  if (!EnginePrefs::HasKey(EngineKeys::LevelInPlay)) return false;
  const int level = EnginePrefs::GetInt(EngineKeys::LevelInPlay, 0);
  EnginePrefs::DeleteKey(EngineKeys::LevelInPlay);
  const int lives = WithStoredCounter([](LivesCounter& counter) {
    counter.SpendLife(1);
    return counter.GetLife();
  });
  EnginePrefs::Save();
  platform::Log::Info("lives: level " + std::to_string(level) + " was left without a win; " +
                      std::to_string(lives) + " lives left");
  return true;
}

}  // namespace level_lives
