/*
 * Keeps the answer as an integer preference; a missing key or a value other than 1 reads as
 * unanswered.
 */
#include "framework/core/consent_record.h"

#include "platform/engine_prefs.h"

namespace Orvex {

bool ConsentRecord::Answered() {
  return platform::EnginePrefs::GetInt(kAnsweredKey, 0) == 1;
}

void ConsentRecord::SetAnswered(bool answered) {
  platform::EnginePrefs::SetInt(kAnsweredKey, answered ? 1 : 0);
  platform::EnginePrefs::Save();
}

}  // namespace Orvex
