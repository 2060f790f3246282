#pragma once
// The backend for tests and tools: a fixed time step, no window, sound recorded instead of played,
// and input injected by the driver. Everything it does is a function of the seed and the inputs.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/audio.h"
#include "platform/input.h"

namespace platform {

struct SoundPlay {
  double time;  // game time of the play
  std::string clip;
  float volume;
  bool loop;
  int voice;
  bool stopped = false;
  bool paused = false;
};

class RecordingAudioDevice : public AudioDevice {
 public:
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void SetVoicePaused(int voice, bool paused) override;
  void SetListenerVolume(float volume) override { listenerVolume_ = volume; }

  const std::vector<SoundPlay>& plays() const { return plays_; }
  float listenerVolume() const { return listenerVolume_; }
  void Clear() {
    plays_.clear();
    lengths_.clear();
  }

 private:
  std::vector<SoundPlay> plays_;
  std::vector<float> lengths_;
  float listenerVolume_ = 1;
};

// One queued input event, applied at the start of a frame.
struct InputEvent {
  enum class Kind { Down, Move, Up, Key, Scroll } kind;
  Vec2 screen;
  KeyCode key = KeyCode::Escape;
  float amount = 0;
};

class HeadlessBackend : public Backend {
 public:
  static constexpr double kFrameStep = 1.0 / 60.0;

  HeadlessBackend(int width = 720, int height = 1280);

  double NextFrameDelta() override;
  void PollInput(App& app, InputState& input) override;
  void Present(App& app) override;
  AudioDevice& Audio() override { return audio_; }
  WallTime WallClockStart() override { return wallStart_; }
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  double FixedStep() const override { return kFrameStep; }

  // A window of another size (the next frames lay out for it).
  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Events are applied one per frame, in order.
  void Queue(InputEvent event) { events_.push_back(event); }
  bool HasQueuedInput() const { return !events_.empty(); }
  void SetWallClockStart(WallTime start) { wallStart_ = start; }
  // The next frame covers this many fixed steps instead of one (used by fast-forward).
  void SetNextSteps(int steps) { nextDelta_ = steps * kFrameStep; }
  // Called after each frame is "drawn" (tools use it to render or check frames; App::frameShown
  // says whether a window would have drawn it).
  void OnPresent(std::function<void(App&)> hook) { presentHook_ = std::move(hook); }
  RecordingAudioDevice& recorder() { return audio_; }

 private:
  int width_, height_;
  double nextDelta_ = 0;
  std::deque<InputEvent> events_;
  RecordingAudioDevice audio_;
  WallTime wallStart_;
  std::function<void(App&)> presentHook_;
};

}  // namespace platform
