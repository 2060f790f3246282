#pragma once
// Real sound through SDL2_mixer: one mixer channel per voice, sounds decoded once per file and
// kept, per-voice and listener volumes. When no audio device can be opened (no sound card, CI) it
// logs a warning and runs silent, still answering IsPlaying as if the sounds played.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int kChannels = 32;      // mixer channels at start
  static constexpr int kMaxChannels = 256;  // grown up to this when every channel is busy

  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void SetVoicePaused(int voice, bool paused) override;
  void SetListenerVolume(float volume) override;

  // The app went to the background: every voice holds still until it returns.
  void SetPaused(bool paused);
  bool silent() const { return !open_; }
  // The mixer channel a voice plays on, -1 when it plays on none (for tests).
  int ChannelOf(int voice) const;

 private:
  // A voice while the device is silent: when it would end.
  struct SilentVoice {
    uint64_t endTicks;  // 0 for a loop
  };
  Mix_Chunk* Chunk(const std::string& resourcePath);
  int FreeChannel();

  bool open_ = false;
  bool paused_ = false;
  int nextVoice_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr remembers a file that cannot be played
  std::vector<int> channelVoice_;             // the voice each channel last played
  std::map<int, int> voiceChannel_;           // live voices only
  std::map<int, SilentVoice> silentVoices_;
  std::set<int> pausedVoices_;  // held by SetVoicePaused, whatever the app's pause does
};

}  // namespace platform
