/*
 * Plays clips through SDL_mixer and hands out voice numbers, with 0 meaning that nothing plays.
 * Play streams a looping clip under Music/ when no other is streaming and puts the rest on
 * channels, where channelVoice_ and voiceChannel_ map both ways; later calls find a voice there or
 * by comparing it with musicVoice_. Without an open device, voices live in silentVoices_ and end
 * by the clock. LimitMix runs on the audio thread over the finished mix.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/resources.h"

namespace platform {
namespace {

// SDL_mixer counts volume from 0 to 128: 0.7 gives 89.6, rounded to 90.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no audio device (") + SDL_GetError() + "); the game runs silent");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  // Float samples: the mixer's sum is not clamped, so the limiter sees how loud it really is.
  // SDL converts to whatever the device takes after the limiter.
  if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, 2, 1024, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
      0) {
    Log::Warning(std::string("the audio device could not be opened (") + Mix_GetError() +
                 "); the game runs silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  int frequency = 0;
  Uint16 format = 0;
  // The limiter and outputChannels_ must be in place before the callback is set, as the audio
  // thread may call it at once. LimitMix reads the stream as floats, so it is installed for that
  // format alone.
  if (Mix_QuerySpec(&frequency, &format, &outputChannels_) == 1 && format == AUDIO_F32SYS) {
    limiter_.emplace(frequency);
    Mix_SetPostMix(&SdlAudioDevice::LimitMix, this);
  } else {
    Log::Warning("the sound mix is not in floating point; loud cascades may clip");
  }
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!open_) return;
  // The callback goes first, so the audio thread no longer reaches into this object while it is
  // taken apart. Music and chunks are then freed while the mixer is still open.
  Mix_SetPostMix(nullptr, nullptr);
  StopMusic();
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the audio thread; touches only the limiter and the two peaks.
void SdlAudioDevice::LimitMix(void* device, uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudioDevice*>(device);
  auto* samples = reinterpret_cast<float*>(stream);
  // 8192 bytes are 2048 floats, or 1024 frames in stereo. The mix peak has to be taken before
  // Process, which overwrites the samples.
  const auto count = static_cast<size_t>(bytes) / sizeof(float);
  const auto raise = [](std::atomic<float>& peak, const float* begin, const float* end) {
    float loudest = peak.load();
    for (const float* sample = begin; sample != end; ++sample) {
      loudest = std::max(loudest, std::fabs(*sample));
    }
    peak.store(loudest);
  };
  raise(self->mixPeak_, samples, samples + count);
  self->limiter_->Process(samples, count / static_cast<size_t>(std::max(1, self->outputChannels_)),
                          self->outputChannels_);
  raise(self->outputPeak_, samples, samples + count);
}

// Failures are kept as null entries too, so a missing or unreadable file is looked up and warned
// about once. Loaded chunks stay until the destructor.
Mix_Chunk* SdlAudioDevice::Chunk(const std::string& resourcePath) {
  if (auto found = chunks_.find(resourcePath); found != chunks_.end()) return found->second;
  Mix_Chunk*& chunk = chunks_[resourcePath];
  const auto file = Resources::AudioFile(resourcePath);
  if (!file) {
    Log::Warning("no sound file for \"" + resourcePath + "\"; it is not played");
    return chunk = nullptr;
  }
  chunk = Mix_LoadWAV(file->c_str());
  if (!chunk) {
    Log::Warning("sound file " + file->string() + " could not be read (" + Mix_GetError() +
                 "); it is not played");
  }
  return chunk;
}

// Mix_Playing counts a paused channel as playing, so it is not given away. When all are busy the
// number doubles, up to kMaxChannels, and the first new index is the old count: growing from 16 to
// 32 returns 16. At the cap the result is -1.
int SdlAudioDevice::FreeChannel() {
  const int count = static_cast<int>(channelVoice_.size());
  for (int channel = 0; channel < count; ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  if (count >= kMaxChannels) return -1;
  const int grown = std::min(count * 2, kMaxChannels);
  Mix_AllocateChannels(grown);
  channelVoice_.resize(static_cast<size_t>(grown), 0);
  return count;
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  if (!clip.valid()) return 0;
  if (!open_) {
    const uint64_t now = SDL_GetTicks64();
    // Expired voices are dropped here so that the map does not keep growing. An endTicks of 0
    // marks a loop, which has no end; a 2.5 second clip started at tick 10000 gets 12500.
    std::erase_if(silentVoices_, [now](const auto& entry) {
      return entry.second.endTicks != 0 && entry.second.endTicks <= now;
    });
    const int voice = nextVoice_++;
    const auto length = static_cast<uint64_t>(std::max(0.0f, clip.length) * 1000.0f);
    silentVoices_[voice] = {loop ? 0 : now + length};
    return voice;
  }
  // There is one music stream; a second music loop, or one that cannot be streamed, goes on a
  // channel as a loaded chunk.
  if (loop && clip.path.starts_with("Music/") && !musicVoice_) {
    if (const int voice = StreamMusic(clip, volume)) return voice;
  }
  Mix_Chunk* chunk = Chunk(clip.path);
  if (!chunk) return 0;
  const int channel = FreeChannel();
  if (channel < 0) {
    Log::Warning("every sound channel is busy; \"" + clip.path + "\" is not played");
    return 0;
  }
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("\"" + clip.path + "\" could not be played: " + Mix_GetError());
    return 0;
  }
  if (paused_) Mix_Pause(channel);
  const int voice = nextVoice_++;
  // The channel's last sound ended by itself, so its voice is still mapped; without the erase that
  // old number would control the new sound.
  if (const int previous = channelVoice_[static_cast<size_t>(channel)]) {
    voiceChannel_.erase(previous);
  }
  channelVoice_[static_cast<size_t>(channel)] = voice;
  voiceChannel_[voice] = channel;
  return voice;
}

int SdlAudioDevice::StreamMusic(const AudioClip& clip, float volume) {
  const auto file = Resources::AudioFile(clip.path);
  if (!file) return 0;
  music_ = Mix_LoadMUS(file->c_str());
  if (!music_) return 0;
  musicVolume_ = volume;
  ApplyMusicVolume();
  if (Mix_PlayMusic(music_, -1) != 0) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
    return 0;
  }
  musicVoice_ = nextVoice_++;
  if (paused_) Mix_PauseMusic();
  return musicVoice_;
}

void SdlAudioDevice::StopMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  pausedVoices_.erase(musicVoice_);
  musicVoice_ = 0;
}

void SdlAudioDevice::ApplyMusicVolume() {
  Mix_VolumeMusic(MixerVolume(musicVolume_ * listenerVolume_));
}

int SdlAudioDevice::ChannelOf(int voice) const {
  const auto found = voiceChannel_.find(voice);
  return found == voiceChannel_.end() ? -1 : found->second;
}

void SdlAudioDevice::Stop(int voice) {
  if (!open_) {
    silentVoices_.erase(voice);
    return;
  }
  if (voice && voice == musicVoice_) {
    StopMusic();
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  pausedVoices_.erase(voice);
  voiceChannel_.erase(voice);
  channelVoice_[static_cast<size_t>(channel)] = 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
  if (open_ && voice && voice == musicVoice_) {
    musicVolume_ = volume;
    ApplyMusicVolume();
    return;
  }
  if (const int channel = ChannelOf(voice); open_ && channel >= 0) {
    Mix_Volume(channel, MixerVolume(volume));
  }
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  if (!open_) {
    const auto found = silentVoices_.find(voice);
    return found != silentVoices_.end() &&
           (found->second.endTicks == 0 || SDL_GetTicks64() < found->second.endTicks);
  }
  if (voice && voice == musicVoice_) return Mix_PlayingMusic() != 0;
  const int channel = ChannelOf(voice);
  return channel >= 0 && channelVoice_[static_cast<size_t>(channel)] == voice &&
         Mix_Playing(channel) != 0;
}

// A voice's own pause is kept apart from paused_: resuming it during a general pause just clears
// its mark, and it sounds again with SetPaused(false).
void SdlAudioDevice::SetVoicePaused(int voice, bool paused) {
  if (paused) {
    pausedVoices_.insert(voice);
  } else {
    pausedVoices_.erase(voice);
  }
  if (open_ && voice && voice == musicVoice_) {
    if (paused) {
      Mix_PauseMusic();
    } else if (!paused_) {
      Mix_ResumeMusic();
    }
    return;
  }
  const int channel = ChannelOf(voice);
  if (!open_ || channel < 0) return;
  if (paused) {
    Mix_Pause(channel);
  } else if (!paused_) {
    Mix_Resume(channel);
  }
}

void SdlAudioDevice::SetListenerVolume(float volume) {
  listenerVolume_ = volume;
  if (!open_) return;
  Mix_MasterVolume(MixerVolume(volume));
  ApplyMusicVolume();
}

void SdlAudioDevice::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    // Resuming all channels also wakes voices that were paused on their own, so the loop pauses
    // those again. The music voice has no channel, so it is tested separately and the loop passes
    // over it.
    Mix_Resume(-1);
    if (musicVoice_ && !pausedVoices_.contains(musicVoice_)) Mix_ResumeMusic();
    for (const int voice : pausedVoices_) {
      if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
    }
  }
}

}  // namespace platform
