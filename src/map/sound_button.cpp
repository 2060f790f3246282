#include "map/sound_button.h"

#include "map/sprite_swapper.h"
#include "platform/audio.h"
#include "platform/engine_prefs.h"

using platform::EnginePrefs;

namespace {

void StoreSwitch(const char* key, bool on) {
  EnginePrefs::SetInt(key, on ? 1 : 0);
  EnginePrefs::Save();
}

}  // namespace

void SoundButton::Start() {
  m_spriteSwapper = GetComponent<SpriteSwapper>();
  m_on = EnginePrefs::GetInt(kKey, 0) == 1;
  if (!m_on) {
    if (auto* swapper = m_spriteSwapper.get()) swapper->SwapSprite();
  }
}

void SoundButton::Toggle() {
  // Every sound effect is played through a cue that checks "sound_on", so the switch needs no
  // global volume; the engine's listener volume would silence the music too, which this switch
  // must never do.
  m_on = !m_on;
  StoreSwitch(kKey, m_on);
}

void SoundButton::ToggleSprite() {
  m_on = !m_on;
  if (auto* swapper = m_spriteSwapper.get()) swapper->SwapSprite();
}

void SoundButton::Click() {
  Toggle();
  if (auto* swapper = m_spriteSwapper.get()) swapper->SwapSprite();
}

void MusicButton::Start() {
  m_spriteSwapper = GetComponent<SpriteSwapper>();
  m_on = EnginePrefs::GetInt(kKey, 0) == 1;
  if (!m_on) {
    if (auto* swapper = m_spriteSwapper.get()) swapper->SwapSprite();
  }
}

void MusicButton::Toggle() {
  m_on = !m_on;
  if (auto* music = platform::GameObject::Find(kMusicObject)) {
    if (auto* source = music->GetComponent<platform::AudioSource>()) {
      source->SetVolume(m_on ? 1.0f : 0.0f);
    }
  }
  StoreSwitch(kKey, m_on);
}

void MusicButton::ToggleSprite() {
  m_on = !m_on;
  if (auto* swapper = m_spriteSwapper.get()) swapper->SwapSprite();
}

void MusicButton::Click() {
  Toggle();
  if (auto* swapper = m_spriteSwapper.get()) swapper->SwapSprite();
}
