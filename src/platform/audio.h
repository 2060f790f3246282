#pragma once
// Audio: clips named by resource path ("Sounds/swap" -> assets/Sounds/swap.wav), sound sources
// on objects, one-shot plays, the global listener volume and music (a looping source).

#include <string>

#include "platform/component.h"

namespace platform {

struct AudioClip {
  std::string path;
  float length = 0;  // seconds, read from the file
  bool valid() const { return !path.empty(); }
  // The clip for a resource path; invalid (with a logged warning) when no such file exists.
  static AudioClip Load(const std::string& path);
};

// What backends implement. Voices are numbered from 1; 0 means none.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // A paused voice holds its place and still counts as playing.
  virtual void SetVoicePaused(int voice, bool paused) = 0;
  virtual void SetListenerVolume(float volume) = 0;
};

class AudioSource : public Component {
 public:
  static constexpr uint32_t kKinds = kKindAudioSource;

  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  // Holds the playing sound where it is (full-screen adverts); UnPause goes on from there.
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  bool isPlaying() const;
  void SetMute(bool muted);
  void SetVolume(float newVolume);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int voice_ = 0;
};
template <>
inline constexpr uint32_t kKindBit<AudioSource> = kKindAudioSource;

class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace platform
