/*
 * Writes 1 for the music and sound keys that are absent, so a stored 0 survives, and saves only
 * after a change.
 */
#include "progress/initial_player_prefs.h"

#include "platform/engine_prefs.h"
#include "progress/progress_keys.h"

void InitialPlayerPrefs::Apply() {
  using platform::EnginePrefs;
  bool changed = false;
  for (const char* key : {EngineKeys::music_on, EngineKeys::sound_on}) {
    if (EnginePrefs::HasKey(key)) continue;
    EnginePrefs::SetInt(key, 1);
    changed = true;
  }
  if (changed) EnginePrefs::Save();
}
