#pragma once
// One running game: its scene tree, clock, random service, sequences, tweens, scenes, input, audio
// and resources, driven frame by frame by a backend (headless for tests and tools, SDL2 for the
// real window). Game code reaches the current app through the static services (Time, Random,
// Input, GameObject::Find, ...); there is one current app at a time.
//
// Frame order:
//   physics steps (fixed 0.02 s) with PhysicsStep waits -> backend input -> OnScreenSizeChanged
//   (when the screen's size changed) -> Start -> Update -> tweens -> sequences (NextFrame, Wait,
//   PollUntil, awaited sequences) -> LateUpdate -> draw -> EndOfFrame waits -> deferred
//   destruction -> pending scene load.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/fwd.h"
#include "platform/random.h"
#include "platform/sequence.h"
#include "platform/world.h"

namespace platform {

class Backend {
 public:
  virtual ~Backend() = default;
  // Seconds of real time the coming frame covers.
  virtual double NextFrameDelta() = 0;
  // Fills this frame's pointer and key state; may ask the app to quit.
  virtual void PollInput(App& app, InputState& input) = 0;
  // Draws the current frame (a no-op for the headless backend).
  virtual void Present(App& app) = 0;
  virtual AudioDevice& Audio() = 0;
  virtual WallTime WallClockStart() = 0;
  // The wall clock now (before the clock offset). By default the start plus the app's unscaled
  // time, which is exact for fixed-step backends; a real-time backend reads the system clock.
  virtual WallTime WallClockNow(const Clock& clock) {
    return clock.wallStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                 std::chrono::duration<double>(clock.unscaledTime));
  }
  // Greater than 0 when every frame covers a whole number of steps of this length (headless):
  // the clock then counts steps, so game time is exact however the frames are grouped.
  virtual double FixedStep() const { return 0; }
  // Screen size in pixels.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
};

class App {
 public:
  App(std::unique_ptr<Backend> backend, uint64_t seed);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App& Current();
  static bool HasCurrent();

  void Frame();
  // Runs frames until Quit() (the SDL app's main loop).
  void Run();
  void Quit();
  bool quitRequested() const { return quit_; }
  // False from a scene load until that scene's first frame has been shown.
  bool sceneShown() const { return heldFrames_ == 0; }
  // Whether this frame is to be drawn: a new scene is drawn once its parts have all started.
  // Backends still get every frame (a window draws nothing for a held one).
  bool frameShown() const { return frameShown_; }
  // The app goes to / returns from the background: OnApplicationPause to every component.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  World& world() { return world_; }
  Clock& clock() { return clock_; }
  RandomService& random() { return random_; }
  SequenceScheduler& sequences() { return sequences_; }
  TweenManager& tweens() { return *tweens_; }
  SceneManager& scenes() { return *scenes_; }
  InputState& input() { return *input_; }
  AudioDevice& audio() { return backend_->Audio(); }
  Backend& backend() { return *backend_; }

  // What closing the app does first: every object destroyed (kept-across-scenes ones too), then
  // every sequence and tween stopped.
  void DestroyEverything();
  // Back to the state of a new app with this seed on the same backend, as if this one had been
  // closed and another opened: what is still alive destroyed as above, the world, scheduler,
  // tweens, scenes and input made anew, the clock at 0, the random service reseeded.
  void Reset(uint64_t seed);

  // Starts a sequence owned by the app itself (it lives until it ends or the app closes).
  SequenceHandle StartSequence(Sequence sequence);

 private:
  std::unique_ptr<Backend> backend_;
  World world_;
  Clock clock_;
  RandomService random_;
  SequenceScheduler sequences_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<InputState> input_;
  App* previous_ = nullptr;
  bool quit_ = false;
  bool paused_ = false;
  // Frames of a newly loaded scene that are not shown while it is still filling itself in.
  static constexpr int kMostHeldFrames = 5;
  int heldFrames_ = 0;
  bool frameShown_ = true;
  bool quitSent_ = false;
  int screenWidth_ = 0, screenHeight_ = 0;  // the screen's size as the last frame found it
};

}  // namespace platform
