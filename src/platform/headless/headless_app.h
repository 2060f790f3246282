#pragma once
// The headless app driver for tests and tools: an app with a seed and its own data folder, frames
// advanced on demand, input injected at world or canvas points through the real input path, and
// the log and recorded sounds to read back.
//
//   HeadlessApp app(/*seed=*/7);          // a fresh temporary data folder
//   app.LoadScene("Play");
//   app.Drag(board->NodeCenter(3, 4), board->NodeCenter(3, 5));
//   app.RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, 30);

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app.h"
#include "platform/fwd.h"
#include "platform/headless/headless_backend.h"

namespace platform {

class HeadlessApp {
 public:
  // dataDir empty: a new folder under the system temp folder, removed again by the destructor.
  explicit HeadlessApp(uint64_t seed = 1, std::filesystem::path dataDir = {});
  // With this on, the folders the drivers made from then on make themselves are kept in memory
  // (file_store.h): the game reads back what it wrote without a system call, and nothing reaches
  // the disk. For runs that never look at the files (the auto-player); a folder given to the
  // constructor is always on disk.
  static void KeepOwnDataInMemory(bool on);
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  // Back to a new driver with this seed: the app reset (App::Reset), the backend as new (no input
  // queued, no sound recorded, no present hook, the default screen) and a new empty temporary
  // data folder in place of the old one, which is removed (a folder given to the constructor is
  // left to its caller). What a run of many games keeps is the app and its backend themselves.
  void Reset(uint64_t seed);

  App& app() { return *app_; }
  HeadlessBackend& backend() { return *backend_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Loads the scene and runs the frame that builds it.
  void LoadScene(const std::string& name);
  void Step(int frames = 1);
  // Runs frames until at least this much game time has passed.
  void Advance(double seconds);
  // Runs frames until the condition holds; false when maxSeconds of game time pass first.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

  // Pointer at world points (through the main camera), one event per frame.
  void Press(Vec3 world);
  void MoveTo(Vec3 world);
  void Release(Vec3 world);
  void Drag(Vec3 from, Vec3 to, int moveSteps = 3);
  void Tap(Vec3 world);
  // Pointer at canvas points (canvas units, origin at the centre, y up).
  void TapCanvas(Vec2 point);
  // Taps the middle of a UI object's rectangle; false when it has none or is inactive.
  bool TapUI(GameObject* object);
  void PressKey(KeyCode key);
  void Scroll(float amount);
  // Runs frames until every queued input event has been applied.
  void FlushInput();

  // With fast-forward on, frames in which nothing can happen (no input, no tween, every sequence
  // waiting on game time) are run as one frame covering them all; the game played is the same.
  void SetFastForward(bool on) { fastForward_ = on; }
  // With time jumps on as well, fast-forward also runs over frames in which tweens only move
  // their values: it stops at the next frame in which a tween starts, ends, loops or calls back.
  // The merged frames' tween steps are counted one by one, so every value lands where
  // frame-by-frame play puts it, but values in flight are not applied on the merged frames: off
  // by default, for the tests that look at pieces in mid-move.
  void SetTimeJumps(bool on) { timeJumps_ = on; }
  bool timeJumps() const { return timeJumps_; }
  // One frame, or one fast-forwarded group of frames; returns the fixed steps covered. A group
  // never runs past the first frame at which the game time reaches notPast (when given), so a
  // driver's own deadline ends on the frame it would end on frame by frame.
  int Frame(double notPast = -1);

  Vec2 WorldToScreen(Vec3 world) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  const std::vector<SoundPlay>& Sounds() const { return backend_->recorder().plays(); }
  bool SoundPlayed(const std::string& clipFragment) const;

 private:
  void MakeOwnDataDir();
  void RemoveOwnDataDir();

  HeadlessBackend* backend_ = nullptr;  // owned by app_
  std::unique_ptr<App> app_;
  std::filesystem::path dataDir_;
  bool ownsDataDir_ = false;
  bool dataInMemory_ = false;  // the own folder is kept in memory, not on disk
  bool fastForward_ = false;
  bool timeJumps_ = false;
  std::string previousDataDirEnv_;
  bool hadDataDirEnv_ = false;
};

}  // namespace platform
