#pragma once
// The sound-effect and music switches of the settings screens. Each mirrors its preference
// ("sound_on", "music_on": 1 on, 0 off) in m_on and shows it through the SpriteSwapper on its own
// object. Toggle applies and stores the new state; ToggleSprite only flips m_on and the picture.
// A screen's button binds Click, which does both once. The sound switch silences every sound
// effect and never the music.

#include "platform/component.h"

class SpriteSwapper;

class SoundButton : public platform::Component {
 public:
  static constexpr const char* kKey = "sound_on";

  void Toggle();
  void ToggleSprite();
  // The button's action: apply and store the new state, and show it.
  void Click();
  bool on() const { return m_on; }

 protected:
  void Start() override;

 private:
  platform::Ref<SpriteSwapper> m_spriteSwapper;
  bool m_on = true;
};

class MusicButton : public platform::Component {
 public:
  static constexpr const char* kKey = "music_on";
  static constexpr const char* kMusicObject = "BackgroundMusic";

  void Toggle();
  void ToggleSprite();
  void Click();
  bool on() const { return m_on; }

 protected:
  void Start() override;

 private:
  platform::Ref<SpriteSwapper> m_spriteSwapper;
  bool m_on = true;
};
