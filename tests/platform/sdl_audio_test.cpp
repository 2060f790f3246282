/*
 * Plays small generated WAV files through the SDL audio device on SDL's dummy driver, and compares
 * the device's answers with what SDL_mixer reports. Play hands back a voice number, which the
 * tests follow to a mixer channel or to the single music stream, to see volumes, pauses and stops
 * arrive there. One test takes the driver away and expects voices to start and end by time alone.
 * The last two deal with loudness, first through the device, then on the limiter by itself with
 * hand-made buffers.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/mix_limiter.h"
#include "sdl_test_support.h"

using namespace platform;

namespace {

// A mono 16-bit sine tone of the given length, as a WAV file's bytes.
std::string ToneWav(double seconds, double amplitude = 8000) {
  const int rate = 22050;
  const auto samples = static_cast<uint32_t>(seconds * rate);
  // WAV numbers are stored low byte first, whatever the host's own order: 22050 is 0x5622 and goes
  // out as 22 56 00 00.
  auto le = [](std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  std::string wav = "RIFF";
  // Both sizes in the header must match the samples that follow. For 0.05 s there are 1102
  // samples, so 2204 bytes of data, and this field is 36 + 2204 = 2240, the 36 being the header
  // bytes after it.
  le(wav, 36 + samples * 2, 4);
  wav += "WAVEfmt ";
  le(wav, 16, 4);
  le(wav, 1, 2);  // PCM
  le(wav, 1, 2);  // mono
  le(wav, rate, 4);
  le(wav, rate * 2, 4);
  le(wav, 2, 2);
  le(wav, 16, 2);
  wav += "data";
  le(wav, samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i) {
    // The amplitude has to stay within 32767, or the cast to 16 bits no longer holds the value.
    const auto value = static_cast<int16_t>(amplitude * std::sin(i * 2 * 3.14159 * 440 / rate));
    le(wav, static_cast<uint16_t>(value), 2);
  }
  return wav;
}

class SdlAudio : public testing::Test {
 protected:
  void SetUp() override {
    assets_.Write("Sounds/short.wav", ToneWav(0.05));
    assets_.Write("Sounds/long.wav", ToneWav(2.0));
    assets_.Write("Sounds/broken.wav", "RIFF....WAVEjunk");
    assets_.Write("Sounds/loud.wav", ToneWav(2.0, 29000));  // as loud as the game's effects
    assets_.Write("Music/theme.wav", ToneWav(1.0));
    assets_.Write("Music/other.wav", ToneWav(1.0));
  }
  // Paths are given without ".wav", so the device has to find the file itself. The length is in
  // seconds and is what times a voice when no audio device opens.
  static AudioClip Clip(const char* path, float length) { return AudioClip{path, length}; }
  // Real time passes while the dummy driver plays; poll rather than guess a sleep.
  static bool EventuallyStops(const SdlAudioDevice& device, int voice) {
    // Gives up after 300 waits of 10 ms, about 3 s, so a voice that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 300 && device.IsPlaying(voice); ++i) SDL_Delay(10);
    return !device.IsPlaying(voice);
  }
  // A member, so the variable is set before the test body creates its device and SDL picks a
  // driver.
  sdl_test::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  sdl_test::TempAssets assets_;
};

TEST_F(SdlAudio, PlaysStopsAndEndsVoices) {
  SdlAudioDevice device;
  ASSERT_FALSE(device.silent()) << "the dummy audio driver opens";
  const int oneShot = device.Play(Clip("Sounds/short", 0.05f), 1, false);
  const int loop = device.Play(Clip("Sounds/short", 0.05f), 1, true);
  const int held = device.Play(Clip("Sounds/long", 2), 1, false);
  ASSERT_GT(oneShot, 0);
  EXPECT_NE(oneShot, loop);
  EXPECT_NE(device.ChannelOf(oneShot), device.ChannelOf(loop));
  EXPECT_TRUE(device.IsPlaying(oneShot));
  EXPECT_TRUE(EventuallyStops(device, oneShot)) << "a one-shot ends by itself";
  EXPECT_TRUE(device.IsPlaying(loop)) << "a loop plays on past its length";
  device.Stop(loop);
  EXPECT_FALSE(device.IsPlaying(loop));
  device.Stop(loop);  // twice is harmless
  // A number that was never handed out; stopping it must leave the held voice alone.
  device.Stop(9999);
  EXPECT_TRUE(device.IsPlaying(held));

  // A later voice may reuse the finished one's channel; the old voice stays finished.
  const int next = device.Play(Clip("Sounds/long", 2), 1, false);
  EXPECT_TRUE(device.IsPlaying(next));
  EXPECT_FALSE(device.IsPlaying(oneShot));
  device.Stop(oneShot);
  EXPECT_TRUE(device.IsPlaying(next)) << "stopping a finished voice leaves its channel's new one";
}

TEST_F(SdlAudio, VolumesReachTheMixer) {
  SdlAudioDevice device;
  ASSERT_FALSE(device.silent());
  const int voice = device.Play(Clip("Sounds/long", 2), 0.5f, true);
  const int channel = device.ChannelOf(voice);
  ASSERT_GE(channel, 0);
  // Passing -1 only asks for the volume. SDL_mixer counts from 0 to 128, so 0.5 becomes 64, and
  // the listener's 0.25 below becomes 32.
  EXPECT_EQ(Mix_Volume(channel, -1), 64);
  device.SetVolume(voice, 0);
  EXPECT_EQ(Mix_Volume(channel, -1), 0) << "a muted source";
  device.SetVolume(voice, 7);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME) << "clamped";
  // This goes to the mixer's master volume, which scales the channels on top of their own volumes.
  device.SetListenerVolume(0.25f);
  EXPECT_EQ(Mix_MasterVolume(-1), 32);
  device.SetListenerVolume(1);
}

TEST_F(SdlAudio, ManyVoicesGrowTheChannelsAndPauseHoldsThemAll) {
  SdlAudioDevice device;
  ASSERT_FALSE(device.silent());
  std::vector<int> voices;
  // Eight more than the starting number of channels, so the device has to add some. They loop so
  // that none ends and frees its channel before the count.
  for (int i = 0; i < SdlAudioDevice::kChannels + 8; ++i) {
    voices.push_back(device.Play(Clip("Sounds/long", 2), 1, true));
  }
  std::set<int> channels;
  for (int voice : voices) {
    EXPECT_TRUE(device.IsPlaying(voice));
    channels.insert(device.ChannelOf(voice));
  }
  EXPECT_EQ(channels.size(), voices.size()) << "one channel per voice";

  device.SetPaused(true);
  // With -1 SDL_mixer returns how many channels are paused, so equality means that not one voice
  // was missed.
  EXPECT_EQ(Mix_Paused(-1), static_cast<int>(voices.size()));
  const int whilePaused = device.Play(Clip("Sounds/long", 2), 1, false);
  EXPECT_TRUE(Mix_Paused(device.ChannelOf(whilePaused))) << "starts held while in background";
  device.SetPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
}

// Looping music streams from its file; volume, listener volume, pauses and stops reach the
// stream. A second music while one streams, or music played once, is an ordinary voice.
TEST_F(SdlAudio, LoopingMusicIsStreamedAndFollowsVolumesPausesAndStops) {
  SdlAudioDevice device;
  ASSERT_FALSE(device.silent());
  const int music = device.Play(Clip("Music/theme", 1), 0.5f, true);
  ASSERT_GT(music, 0);
  EXPECT_EQ(device.streamingVoice(), music);
  EXPECT_EQ(device.ChannelOf(music), -1) << "no mixer channel holds it";
  EXPECT_TRUE(device.IsPlaying(music));
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  device.SetListenerVolume(0.5f);
  // SDL_mixer's master volume does not touch music, so the device has to multiply it in itself:
  // 0.5 x 0.5 x 128 = 32.
  EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "the listener's volume applies to the stream too";
  device.SetListenerVolume(1);
  device.SetVolume(music, 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);

  const int second = device.Play(Clip("Music/other", 1), 1, true);
  const int once = device.Play(Clip("Music/other", 1), 1, false);
  EXPECT_GE(device.ChannelOf(second), 0);
  EXPECT_GE(device.ChannelOf(once), 0);
  EXPECT_EQ(device.streamingVoice(), music);

  // The stream has two separate reasons to be held, its own source and the app's pause, and runs
  // only when neither applies. Ending the app's pause must therefore not wake music that its
  // source still holds.
  device.SetVoicePaused(music, true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  device.SetPaused(true);
  device.SetPaused(false);
  EXPECT_EQ(Mix_PausedMusic(), 1) << "held by its source through the app's pause";
  device.SetVoicePaused(music, false);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  device.SetPaused(true);
  EXPECT_EQ(Mix_PausedMusic(), 1) << "the background holds the music too";
  device.SetPaused(false);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_TRUE(device.IsPlaying(music)) << "a streamed loop plays on past its length";

  device.Stop(music);
  EXPECT_FALSE(device.IsPlaying(music));
  // 0 stands for no voice, the same value Play returns when it fails.
  EXPECT_EQ(device.streamingVoice(), 0);
  const int again = device.Play(Clip("Music/theme", 1), 1, true);
  EXPECT_EQ(device.streamingVoice(), again) << "the stream is free for the next music";
}

TEST_F(SdlAudio, MissingOrBrokenFilesAreSkippedWithAWarning) {
  SdlAudioDevice device;
  // Cleared after the device is open, so only the messages of the calls below are searched.
  Log::Clear();
  EXPECT_EQ(device.Play(Clip("Sounds/nothing", 1), 1, false), 0);
  // This file exists and starts with the right letters, so it is found and fails only when
  // decoded. The warning then names the file with its extension, while a missing one is named by
  // its clip path.
  EXPECT_EQ(device.Play(Clip("Sounds/broken", 1), 1, false), 0);
  EXPECT_EQ(device.Play(AudioClip{}, 1, false), 0);
  EXPECT_TRUE(Log::Contains("\"Sounds/nothing\""));
  EXPECT_TRUE(Log::Contains("broken.wav"));
  // A caller may keep the 0 of a failed Play and ask about it like any other voice.
  EXPECT_FALSE(device.IsPlaying(0));
}

TEST_F(SdlAudio, WithoutAnAudioDeviceTheGameRunsSilentButKeepsTime) {
  // Overrides the fixture's dummy driver. The inner block ends the device before this setting goes
  // away.
  sdl_test::ScopedEnv noDriver("SDL_AUDIODRIVER", "no-such-driver");
  Log::Clear();
  {
    SdlAudioDevice device;
    EXPECT_TRUE(device.silent());
    EXPECT_TRUE(Log::Contains("silent"));
    const int oneShot = device.Play(Clip("Sounds/short", 0.05f), 1, false);
    const int loop = device.Play(Clip("Sounds/short", 0.05f), 1, true);
    EXPECT_GT(oneShot, 0);
    EXPECT_TRUE(device.IsPlaying(oneShot));
    // No mixer can report the end here, so the clip's length of 0.05 s decides it; the loop
    // ignores its length.
    EXPECT_TRUE(EventuallyStops(device, oneShot)) << "it ends when the sound would have";
    EXPECT_TRUE(device.IsPlaying(loop));
    device.Stop(loop);
    EXPECT_FALSE(device.IsPlaying(loop));
    // The voice is already stopped and there is no mixer, so these calls need only return.
    device.SetVolume(loop, 0.5f);
    device.SetListenerVolume(0.5f);
    device.SetPaused(true);
  }
}

TEST_F(SdlAudio, ManyLoudSoundsAtOnceAreLimitedInsteadOfClipped) {
  SdlAudioDevice device;
  ASSERT_FALSE(device.silent());
  for (int i = 0; i < 6; ++i) ASSERT_GT(device.Play(Clip("Sounds/loud", 2), 1, false), 0);
  // The peaks appear only once the driver has pulled some audio, so this waits up to 3 s for them.
  for (int i = 0; i < 300 && device.OutputPeak() < 0.5f; ++i) SDL_Delay(10);
  // One tone reaches 29000 / 32768, about 0.89 of full scale, so two that line up already pass
  // 1.0.
  EXPECT_GT(device.MixPeak(), 1.0f) << "the sum is past full scale";
  EXPECT_GT(device.OutputPeak(), 0.5f) << "the sounds are still loud";
  EXPECT_LE(device.OutputPeak(), MixLimiter::kCeiling + 1e-6f);
}

TEST(MixLimiterTest, LeavesQuietMixAloneLimitsPeaksAndComesBack) {
  const int rate = 22050;
  MixLimiter limiter(rate);
  // Samples are interleaved stereo: 4410 floats are 2205 frames, a tenth of a second. Process
  // takes the number of frames, hence the division by 2 below.
  std::vector<float> quiet(2 * rate / 10, 0.5f);
  std::vector<float> mix = quiet;
  limiter.Process(mix.data(), mix.size() / 2, 2);
  // Exact equality: below the ceiling the gain must be exactly 1, not merely close to it.
  EXPECT_EQ(mix, quiet);

  std::vector<float> burst(2 * rate / 10);
  // Both channels of a frame share a sign and the next frame flips it: 2.6, 2.6, -2.6, -2.6.
  for (size_t i = 0; i < burst.size(); ++i) burst[i] = (i % 4 < 2 ? 2.6f : -2.6f);
  limiter.Process(burst.data(), burst.size() / 2, 2);
  for (const float sample : burst) ASSERT_LE(std::fabs(sample), MixLimiter::kCeiling + 1e-6f);
  // Passing 0.8 from 2.6 takes a gain above about 0.31, and the loop above demands that the
  // ceiling already holds in this very first frame.
  EXPECT_GT(std::fabs(burst.front()), 0.8f) << "the first loud frame is limited, not silenced";

  // The same limiter goes on with the gain the burst left behind, and has two seconds of quiet
  // sound to recover.
  std::vector<float> after(2 * rate * 2, 0.1f);
  limiter.Process(after.data(), after.size() / 2, 2);
  EXPECT_GT(limiter.gain(), 0.99f) << "the gain comes back once the burst is over";
}

}  // namespace
