/*
 * Drives a game through its frames and keeps track of which app the static services reach. A frame
 * advances the clock first, then runs physics waits, input, component callbacks, tweens and
 * sequences against that time, and ends with drawing, deferred destruction and scene loading. The
 * current-app pointer is turned to this app while it works and put back afterwards, so one app can
 * run inside another's call.
 */
#include "platform/app.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace platform {
namespace {
App* g_current = nullptr;
}  // namespace

App::App(std::unique_ptr<Backend> backend, uint64_t seed)
    : backend_(std::move(backend)),
      random_(seed),
      tweens_(std::make_unique<TweenManager>()),
      scenes_(std::make_unique<SceneManager>()),
      input_(std::make_unique<InputState>()) {
  // The app that was current is remembered so the destructor can restore it, which means nested
  // apps must close in reverse order of opening. The members above were built while that earlier
  // app was still current.
  previous_ = g_current;
  g_current = this;
  clock_.wallStart = backend_->WallClockStart();
  screenWidth_ = backend_->ScreenWidth();
  screenHeight_ = backend_->ScreenHeight();
  backend_->Audio().SetListenerVolume(AudioListener::volume());
  Log::Debug("app started with seed " + std::to_string(seed));
}

App::~App() {
  DestroyEverything();
  g_current = previous_;
}

void App::DestroyEverything() {
  App* outer = g_current;
  g_current = this;  // the destroyed objects' OnDestroy reach this app
  world_.DestroyEverything();
  sequences_.StopAll();
  tweens_->Clear();
  // If no app was current before, this one stays current.
  g_current = outer ? outer : this;
}

void App::Reset(uint64_t seed) {
  DestroyEverything();
  App* outer = g_current;
  g_current = this;
  // Made anew rather than cleared member by member, so nothing of the last game is left over.
  std::destroy_at(&world_);
  // The world and the scheduler are rebuilt in place, so their addresses stay the same. The
  // tweens, scenes and input are new allocations, so references taken from their accessors before
  // a reset must not be kept.
  std::construct_at(&world_);
  std::destroy_at(&sequences_);
  std::construct_at(&sequences_);
  tweens_ = std::make_unique<TweenManager>();
  scenes_ = std::make_unique<SceneManager>();
  input_ = std::make_unique<InputState>();
  clock_ = Clock{};
  // The fresh Clock has lost the wall start, so it is read from the backend again.
  clock_.wallStart = backend_->WallClockStart();
  random_ = RandomService(seed);
  quit_ = paused_ = quitSent_ = false;
  heldFrames_ = 0;
  frameShown_ = true;
  screenWidth_ = backend_->ScreenWidth();
  screenHeight_ = backend_->ScreenHeight();
  backend_->Audio().SetListenerVolume(AudioListener::volume());
  g_current = outer ? outer : this;
  Log::Debug("app reset with seed " + std::to_string(seed));
}

App& App::Current() {
  assert(g_current && "no app is running");
  return *g_current;
}

bool App::HasCurrent() {
  return g_current != nullptr;
}

void App::Frame() {
  App* outer = g_current;
  g_current = this;
  double delta = backend_->NextFrameDelta();
  if (const double step = backend_->FixedStep(); step > 0) {
    // At least one step is taken, even for a delta of 0. With a step of 0.02, a delta of 0.1 gives
    // 5 steps; at a timeScale of 0.5 scaledSteps grows by 2.5, so time gains 0.05 while
    // unscaledTime gains 0.1.
    const int64_t steps = std::max<int64_t>(1, std::llround(delta / step));
    delta = static_cast<double>(steps) * step;
    clock_.unscaledSteps += steps;
    clock_.scaledSteps += static_cast<double>(steps) * clock_.timeScale;
    clock_.unscaledTime = static_cast<double>(clock_.unscaledSteps) * step;
    clock_.time = clock_.scaledSteps * step;
    clock_.frameCount += static_cast<int>(steps);
    clock_.frameSteps = static_cast<int>(steps);
    clock_.stepUnscaledDeltaTime = static_cast<float>(step);
    clock_.stepDeltaTime = static_cast<float>(step * clock_.timeScale);
  } else {
    clock_.unscaledTime += delta;
    clock_.time += delta * clock_.timeScale;
    ++clock_.frameCount;
    clock_.frameSteps = 1;
  }
  clock_.unscaledDeltaTime = static_cast<float>(delta);
  clock_.deltaTime = static_cast<float>(delta * clock_.timeScale);
  if (clock_.frameSteps == 1) {
    clock_.stepUnscaledDeltaTime = clock_.unscaledDeltaTime;
    clock_.stepDeltaTime = clock_.deltaTime;
  }

  // Scaled time decides how many physics steps are due, so a timeScale of 0 yields none. The small
  // tolerance keeps rounding from pushing a step that is just due into the next frame.
  while (clock_.fixedTime + Time::fixedDeltaTime <= clock_.time + 1e-9) {
    clock_.fixedTime += Time::fixedDeltaTime;
    sequences_.Resume(WaitKind::PhysicsStep);
  }
  input_->BeginFrame();
  backend_->PollInput(*this, *input_);
  // A window resized (or a headless screen set to another size) is laid out in this very frame.
  if (backend_->ScreenWidth() != screenWidth_ || backend_->ScreenHeight() != screenHeight_) {
    screenWidth_ = backend_->ScreenWidth();
    screenHeight_ = backend_->ScreenHeight();
    world_.RunScreenSizeChanged();
  }
  EventSystem::Process();
  world_.RunStarts();
  world_.RunUpdates();
  tweens_->Update(clock_.stepDeltaTime, clock_.stepUnscaledDeltaTime, clock_.frameSteps);
  sequences_.Resume(WaitKind::NextFrame);
  world_.RunLateUpdates();
  // A new scene is shown once its parts have all started (an empty map with 0 Gems and blank
  // buttons otherwise flashes by), or after a few frames at most.
  frameShown_ = heldFrames_ <= 0 || !world_.HasUnstarted();
  // After a load the count is 5, so at most five frames are held; the next one is shown even if
  // parts are still unstarted.
  heldFrames_ = frameShown_ ? 0 : heldFrames_ - 1;
  backend_->Present(*this);
  sequences_.Resume(WaitKind::EndOfFrame);
  world_.FlushDestroyed(clock_.time);
  // Asked before the load is processed, while it still counts as pending.
  if (scenes_->HasPendingLoad()) heldFrames_ = kMostHeldFrames;
  scenes_->ProcessPendingLoad();
  g_current = outer;
}

void App::Run() {
  while (!quit_) Frame();
}

void App::Quit() {
  if (!quitSent_) {
    // Set before the callbacks run, so a Quit() called from one of them does not send the event
    // again.
    quitSent_ = true;
    world_.RunApplicationQuit();
  }
  quit_ = true;
}

void App::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_.RunApplicationPause(paused);
}

SequenceHandle App::StartSequence(Sequence sequence) {
  return sequences_.Start(std::move(sequence), nullptr);
}

}  // namespace platform
