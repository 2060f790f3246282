/*
 * Works out the next free turn as the last one plus a period from the settings. The last turn is
 * kept in the engine preferences as the decimal text of a tick count, and LastFreeTurn is the one
 * place that reads it.
 */
#include "progress/free_turn_clock.h"

#include "platform/engine_prefs.h"
#include "platform/log.h"
#include "progress/date_text.h"
#include "progress/progress_keys.h"
#include "progress/progress_settings.h"

using platform::EnginePrefs;

namespace free_turn_clock {

std::chrono::seconds Period() {
  const ProgressSettings& s = ProgressSettings::Instance();
  return std::chrono::hours(s.freeTurnHours) + std::chrono::minutes(s.freeTurnMinutes) +
         std::chrono::seconds(s.freeTurnSeconds);
}

std::optional<platform::WallTime> LastFreeTurn() {
  if (!EnginePrefs::HasKey(EngineKeys::LastFreeTurnTimeTicks)) return std::nullopt;
  const std::string text = EnginePrefs::GetString(EngineKeys::LastFreeTurnTimeTicks);
  if (auto time = ParseTicksText(text)) return time;
  // Holds only the latest text warned about, so repeated reads of the same bad value log once.
  static std::string warned;
  if (warned != text) {
    warned = text;
    platform::Log::Warning(std::string("the last free turn \"") + text + "\" of " +
                           EngineKeys::LastFreeTurnTimeTicks +
                           " cannot be read; counting it as no free turn taken yet");
  }
  return std::nullopt;
}

void EnsureStored(platform::WallTime now) {
  if (LastFreeTurn()) return;
  EnginePrefs::SetString(EngineKeys::LastFreeTurnTimeTicks,
                         std::to_string(DateTicks(now - kFirstStartAge)));
}

void StoreFreeTurn(platform::WallTime now) {
  EnginePrefs::SetString(EngineKeys::LastFreeTurnTimeTicks, std::to_string(DateTicks(now)));
  if (!EnginePrefs::Save()) platform::Log::Error("the free turn could not be saved");
}

platform::WallTime NextFreeTime(platform::WallTime now) {
  // With a 24-hour period and nothing stored, this is now - 168 h + 24 h, which is 144 hours ago,
  // so the turn is ready.
  return LastFreeTurn().value_or(now - kFirstStartAge) + Period();
}

}  // namespace free_turn_clock
