#pragma once
// BackgroundMusic: the music player, one for the whole run (a later copy removes itself), on the
// object named "BackgroundMusic" with its looping sound source. Its volume follows "music_on"
// (1 or 0); the fades run only while the music is on. It plays each scene's own loop (sceneMusic:
// the map's and the level screen's) when that scene becomes the active one.

#include <map>
#include <string>

#include "platform/component.h"
#include "platform/fwd.h"

class BackgroundMusic : public platform::Component {
 public:
  enum class Fade { In = 0, Out = 1 };

  static BackgroundMusic* Instance();

  void FadeIn();
  void FadeOut();
  platform::Sequence FadeAudio(float time, Fade fadeType);
  // Plays the music at this resource path in a loop, unless it is already playing it. Asked before
  // the player awakes (while a scene is built), it starts when it does.
  void PlayClip(const std::string& path);

  platform::AudioSource* source() const { return m_audioSource.get(); }

  // Scene name -> music resource path; a scene without an entry keeps the music that plays.
  std::map<std::string, std::string> sceneMusic = {{"Map", "Music/map"}, {"Play", "Music/play"}};

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::AudioSource> m_audioSource;
  std::string wanted_;  // the music asked for
  std::string scene_;   // the scene whose music was chosen last
};
