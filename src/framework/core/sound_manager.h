#pragma once
// Orvex::SoundManager: the framework's view of the sound and music switches. The game keeps them
// under "sound_on" and "music_on" (int 1 on, 0 off, on when missing) in the engine's preferences;
// this reads and writes the same keys, so the framework's and the game's switches cannot disagree.

#include "framework/core/sound_keys.h"
#include "platform/audio.h"

namespace Orvex {

class SoundManager {
 public:
  static constexpr const char* kSoundKey = SoundKeys::kSound;
  static constexpr const char* kMusicKey = SoundKeys::kMusic;

  // The volume when sound is on, else 0.
  static float AdjustVolume(float volume);
  // Sets the player's volume to 1 or 0 from the sound or the music switch.
  static void AdjustSound(platform::AudioSource& player);
  static void AdjustMusic(platform::AudioSource& player);

  static void SetSoundON(bool on);
  static bool GetSoundON();
  static void SetMusicON(bool on);
  static bool getMusicON();
};

}  // namespace Orvex
