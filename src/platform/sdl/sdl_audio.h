#pragma once
// Real sound through SDL2_mixer: one mixer channel per voice, sounds decoded once per file and
// kept, per-voice and listener volumes. A looping clip under "Music/" is streamed from its file
// (SDL_mixer's music stream, one at a time) instead of being decoded whole. When no audio device
// can be opened (no sound card, CI) it logs a warning and runs silent, still answering IsPlaying as
// if the sounds played. The mix is made in floating point and goes through a peak limiter before it
// reaches the device, so many sounds at once never clip.

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/sdl/mix_limiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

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
  // The voice streaming music now, 0 for none (for tests).
  int streamingVoice() const { return musicVoice_; }
  // The loudest sample since the device opened, of the mix and of what the limiter let through
  // (1 is full scale; 0 while the limiter is not in use).
  float MixPeak() const { return mixPeak_.load(); }
  float OutputPeak() const { return outputPeak_.load(); }

 private:
  // A voice while the device is silent: when it would end.
  struct SilentVoice {
    uint64_t endTicks;  // 0 for a loop
  };
  static void LimitMix(void* device, uint8_t* stream, int bytes);
  Mix_Chunk* Chunk(const std::string& resourcePath);
  int FreeChannel();
  // Starts the clip as the music stream; 0 when it cannot (the caller plays it as a chunk).
  int StreamMusic(const AudioClip& clip, float volume);
  void StopMusic();
  void ApplyMusicVolume();

  bool open_ = false;
  int outputChannels_ = 2;
  std::optional<MixLimiter> limiter_;  // used on the audio thread only, once set up
  std::atomic<float> mixPeak_{0};
  std::atomic<float> outputPeak_{0};
  bool paused_ = false;
  int nextVoice_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr remembers a file that cannot be played
  std::vector<int> channelVoice_;             // the voice each channel last played
  std::map<int, int> voiceChannel_;           // live voices only
  std::map<int, SilentVoice> silentVoices_;
  std::set<int> pausedVoices_;  // held by SetVoicePaused, whatever the app's pause does
  Mix_Music* music_ = nullptr;  // the streaming music, while musicVoice_ plays it
  int musicVoice_ = 0;
  float musicVolume_ = 1;
  float listenerVolume_ = 1;  // the mixer's master volume leaves the music stream alone
};

}  // namespace platform
