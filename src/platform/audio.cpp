/*
 * Turns resource paths into clips, with a length worked out from the WAV header, and passes
 * playback on to the current app's audio device. A source remembers the one voice its last Play
 * got and steers it by number; with no current app those calls reach no device. Mute and volume
 * are kept in the source's fields and sent on together, mute as volume 0.
 */
#include "platform/audio.h"

#include <cstring>
#include <map>

#include "platform/app.h"
#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace platform {
namespace {

uint32_t ReadLE32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Seconds of PCM audio in a RIFF/WAVE file; 0 when it cannot tell.
float WavLength(const std::string& bytes) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return 0;
  }
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = ReadLE32(bytes, at + 4);
    // The byte rate lies 8 bytes into the chunk's body, so at + 16 counting the 8-byte chunk
    // header. With 88200 bytes a second, a data chunk of 44100 gives 0.5 seconds.
    if (id == "fmt " && at + 20 <= bytes.size()) byteRate = ReadLE32(bytes, at + 16);
    if (id == "data") return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return 0;
}

float& ListenerVolume() {
  static float volume = 1;
  return volume;
}

}  // namespace

AudioClip AudioClip::Load(const std::string& path) {
  static std::map<std::string, AudioClip> cache;
  if (auto found = cache.find(path); found != cache.end()) return found->second;
  AudioClip clip;
  auto file = Resources::AudioFile(path);
  if (!file) {
    Log::Warning("no sound file for \"" + path + "\"");
    // A miss is not cached, so a later Load looks for the file again.
    return clip;
  }
  clip.path = path;
  // A file that is found but cannot be read still gives a valid clip, of length 0.
  if (auto bytes = ReadFile(*file)) clip.length = WavLength(*bytes);
  cache[path] = clip;
  return clip;
}

void AudioSource::Play() {
  if (!clip.valid() || !App::HasCurrent()) return;
  auto& device = App::Current().audio();
  // voice_ holds one number only: without this stop, the old sound, perhaps a loop, could no
  // longer be reached.
  if (voice_) device.Stop(voice_);
  voice_ = device.Play(clip, mute ? 0 : volume, loop);
}

void AudioSource::Stop() {
  if (voice_ && App::HasCurrent()) App::Current().audio().Stop(voice_);
  voice_ = 0;
}

void AudioSource::Pause() {
  if (voice_ && App::HasCurrent()) App::Current().audio().SetVoicePaused(voice_, true);
}

void AudioSource::UnPause() {
  if (voice_ && App::HasCurrent()) App::Current().audio().SetVoicePaused(voice_, false);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!oneShot.valid() || !App::HasCurrent()) return;
  // The voice number is not kept, so Stop, Pause and later volume changes do not reach a one-shot.
  App::Current().audio().Play(oneShot, mute ? 0 : volume * volumeScale, false);
}

bool AudioSource::isPlaying() const {
  return voice_ && App::HasCurrent() && App::Current().audio().IsPlaying(voice_);
}

void AudioSource::SetMute(bool muted) {
  mute = muted;
  if (voice_ && App::HasCurrent()) App::Current().audio().SetVolume(voice_, mute ? 0 : volume);
}

void AudioSource::SetVolume(float newVolume) {
  volume = newVolume;
  if (voice_ && App::HasCurrent()) App::Current().audio().SetVolume(voice_, mute ? 0 : volume);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}
void AudioSource::OnDisable() {
  Stop();
}
void AudioSource::OnDestroy() {
  Stop();
}

float AudioListener::volume() {
  return ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
  ListenerVolume() = Clamp01(volume);
  if (App::HasCurrent()) App::Current().audio().SetListenerVolume(ListenerVolume());
}

}  // namespace platform
