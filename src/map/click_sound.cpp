#include "map/click_sound.h"

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/engine_prefs.h"

namespace click_sound {

void Play() {
  if (!platform::App::HasCurrent()) return;
  if (platform::EnginePrefs::GetInt("sound_on", 0) != 1) return;
  const platform::AudioClip clip = platform::AudioClip::Load(kClip);
  if (clip.valid()) platform::App::Current().audio().Play(clip, 1, false);
}

}  // namespace click_sound
