/*
 * Keeps the sound and music switches in the engine preferences and turns them into volumes.
 * Nothing is cached and no audio source is remembered, so after a switch changes, callers must
 * adjust their sources again to hear it.
 */
#include "framework/core/sound_manager.h"

#include "platform/engine_prefs.h"

namespace Orvex {

float SoundManager::AdjustVolume(float volume) {
  return GetSoundON() ? volume : 0;
}

void SoundManager::AdjustSound(platform::AudioSource& player) {
  player.SetVolume(GetSoundON() ? 1 : 0);
}

void SoundManager::AdjustMusic(platform::AudioSource& player) {
  player.SetVolume(getMusicON() ? 1 : 0);
}

void SoundManager::SetSoundON(bool on) {
  platform::EnginePrefs::SetInt(kSoundKey, on ? 1 : 0);
}

bool SoundManager::GetSoundON() {
  return platform::EnginePrefs::GetInt(kSoundKey, 1) != 0;
}

void SoundManager::SetMusicON(bool on) {
  platform::EnginePrefs::SetInt(kMusicKey, on ? 1 : 0);
}

bool SoundManager::getMusicON() {
  return platform::EnginePrefs::GetInt(kMusicKey, 1) != 0;
}

}  // namespace Orvex
