#include "platform/headless/headless_app.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/camera.h"
#include "platform/engine_prefs.h"
#include "platform/file_store.h"
#include "platform/paths.h"
#include "platform/scene_manager.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace platform {
namespace {

bool g_ownDataInMemory = false;

std::filesystem::path NewTemporaryFolder(bool inMemory) {
  // A unique name per driver; the folder's name does not feed the game, so this is not game state.
  // One mkdir makes it: a name taken already (a leftover of an earlier process with this id) is
  // stepped over, any other failure (no temporary folder, no room) is thrown, not retried forever.
  // A folder kept in memory has the same kind of name, so what a game logs looks the same.
  static int counter = 0;
  const auto base = std::filesystem::temp_directory_path();
  const std::string prefix = "sugarfall-test-" + std::to_string(ProcessId()) + "-";
  for (;;) {
    auto path = base / (prefix + std::to_string(++counter));
    if (inMemory) {
      KeepFolderInMemory(path);
      return path;
    }
    if (::mkdir(path.c_str(), 0777) == 0) return path;
    if (errno != EEXIST) {
      throw std::filesystem::filesystem_error("cannot make a data folder", path,
                                              std::error_code(errno, std::generic_category()));
    }
  }
}

// The fewest of 1 to steps fixed steps after which the clock's time is at or past time (steps
// when none is).
int StepsToReach(const Clock& clock, double step, double time, int steps) {
  const double ahead = std::ceil(time / step - clock.scaledSteps);
  int k = ahead < 1 ? 1 : ahead > steps ? steps : static_cast<int>(ahead);
  while (k > 1 && (clock.scaledSteps + k - 1) * step >= time) --k;
  while (k < steps && (clock.scaledSteps + k) * step < time) ++k;
  return k;
}

}  // namespace

void HeadlessApp::KeepOwnDataInMemory(bool on) {
  g_ownDataInMemory = on;
}

void HeadlessApp::MakeOwnDataDir() {
  dataInMemory_ = g_ownDataInMemory;
  dataDir_ = NewTemporaryFolder(dataInMemory_);
  ownsDataDir_ = true;
}

void HeadlessApp::RemoveOwnDataDir() {
  if (!ownsDataDir_) return;
  if (dataInMemory_) {
    DropFolderInMemory(dataDir_);
  } else {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
  }
}

HeadlessApp::HeadlessApp(uint64_t seed, std::filesystem::path dataDir) {
  if (dataDir.empty()) {
    MakeOwnDataDir();
  } else {
    dataDir_ = std::move(dataDir);
    std::error_code ignored;
    std::filesystem::create_directories(dataDir_, ignored);
  }
  if (const char* previous = std::getenv("SUGARFALL_DATA_DIR")) {
    hadDataDirEnv_ = true;
    previousDataDirEnv_ = previous;
  }
  ::setenv("SUGARFALL_DATA_DIR", dataDir_.c_str(), 1);
  Paths::Refresh();
  EnginePrefs::Reload();
  auto backend = std::make_unique<HeadlessBackend>();
  backend_ = backend.get();
  app_ = std::make_unique<App>(std::move(backend), seed);
}

HeadlessApp::~HeadlessApp() {
  app_.reset();
  EnginePrefs::Reload();
  if (hadDataDirEnv_) {
    ::setenv("SUGARFALL_DATA_DIR", previousDataDirEnv_.c_str(), 1);
  } else {
    ::unsetenv("SUGARFALL_DATA_DIR");
  }
  Paths::Refresh();
  RemoveOwnDataDir();
}

void HeadlessApp::Reset(uint64_t seed) {
  // Torn down first, while the old folder is still current for the last saves.
  app_->DestroyEverything();
  EnginePrefs::Reload();
  // Always a folder of a new name: caches keyed by the folder (the player prefs) reload. A folder
  // the caller gave is the caller's and stays as it is.
  RemoveOwnDataDir();
  MakeOwnDataDir();
  ::setenv("SUGARFALL_DATA_DIR", dataDir_.c_str(), 1);
  Paths::Refresh();
  EnginePrefs::Reload();
  *backend_ = HeadlessBackend();
  app_->Reset(seed);
}

void HeadlessApp::LoadScene(const std::string& name) {
  SceneManager::LoadScene(name);
  Step();
}

int HeadlessApp::Frame(double notPast) {
  // A frame that would be merged covers the most frames after which the next one is the first
  // where something is due: a sequence's wait ends or a poll checks, a timed destroy, a tween's
  // start, end or callback. Input, a scene to load, a component to start or another time scale
  // make it a frame of its own.
  constexpr int kMostMergedFrames = 600;
  int steps = 1;
  const Clock& clock = app_->clock();
  if (fastForward_ && !backend_->HasQueuedInput() && !app_->scenes().HasPendingLoad() &&
      clock.timeScale == 1 && !app_->world().StartsPending() &&
      (timeJumps_ || app_->tweens().Count() == 0)) {
    const double step = HeadlessBackend::kFrameStep;
    steps = app_->sequences().FramesToWake(clock, step, kMostMergedFrames, timeJumps_);
    if (const double destroyAt = app_->world().NextTimedDestroy(); destroyAt >= 0 && steps > 1) {
      steps = StepsToReach(clock, step, destroyAt - 1e-9, steps);  // as FlushDestroyed compares
    }
    if (timeJumps_ && steps > 1) {
      steps =
          app_->tweens().StepsToEvent(static_cast<float>(step), static_cast<float>(step), steps);
    }
    if (notPast >= 0 && steps > 1) steps = StepsToReach(clock, step, notPast, steps);
  }
  if (steps > 1) backend_->SetNextSteps(steps);
  app_->Frame();
  return steps;
}

void HeadlessApp::Step(int frames) {
  for (int i = 0; i < frames; ++i) app_->Frame();
}

void HeadlessApp::Advance(double seconds) {
  const double end = app_->clock().time + seconds - 1e-9;
  while (app_->clock().time < end) Frame(end);
}

bool HeadlessApp::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  const double end = app_->clock().time + maxSeconds;
  while (!condition()) {
    if (app_->clock().time >= end) return false;
    Frame(end);
  }
  return true;
}

Vec2 HeadlessApp::WorldToScreen(Vec3 world) const {
  Camera* camera = Camera::main();
  if (!camera) return world.xy();
  return camera->WorldToScreenPoint(world).xy();
}

Vec2 HeadlessApp::CanvasToScreen(Vec2 canvas) const {
  // The scene's main canvas sets the scale (a wide screen may widen it).
  const GameObject* main = GameObject::Find("Canvas");
  const Canvas* sized = main ? main->GetComponent<Canvas>() : nullptr;
  const float scale = sized ? sized->PixelsPerUnit()
                            : static_cast<float>(backend_->ScreenWidth()) / Canvas::kReferenceWidth;
  return {canvas.x * scale + backend_->ScreenWidth() / 2.0f,
          canvas.y * scale + backend_->ScreenHeight() / 2.0f};
}

void HeadlessApp::Press(Vec3 world) {
  backend_->Queue({InputEvent::Kind::Down, WorldToScreen(world)});
  FlushInput();
}

void HeadlessApp::MoveTo(Vec3 world) {
  backend_->Queue({InputEvent::Kind::Move, WorldToScreen(world)});
  FlushInput();
}

void HeadlessApp::Release(Vec3 world) {
  backend_->Queue({InputEvent::Kind::Up, WorldToScreen(world)});
  FlushInput();
}

void HeadlessApp::Drag(Vec3 from, Vec3 to, int moveSteps) {
  Press(from);
  for (int i = 1; i <= moveSteps; ++i) {
    MoveTo(Vec3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moveSteps)));
  }
  Release(to);
}

void HeadlessApp::Tap(Vec3 world) {
  Press(world);
  Release(world);
}

void HeadlessApp::TapCanvas(Vec2 point) {
  const Vec2 screen = CanvasToScreen(point);
  backend_->Queue({InputEvent::Kind::Down, screen});
  backend_->Queue({InputEvent::Kind::Up, screen});
  FlushInput();
}

bool HeadlessApp::TapUI(GameObject* object) {
  if (!object || !object->activeInHierarchy()) return false;
  auto* rect = object->GetComponent<RectTransform>();
  if (!rect) return false;
  const Vec2 size = rect->rectSize();
  const Vec3 center = object->transform().TransformPoint(
      {(0.5f - rect->pivot.x) * size.x, (0.5f - rect->pivot.y) * size.y, 0});
  TapCanvas(center.xy());
  return true;
}

void HeadlessApp::PressKey(KeyCode key) {
  backend_->Queue({InputEvent::Kind::Key, {}, key});
  FlushInput();
}

void HeadlessApp::Scroll(float amount) {
  backend_->Queue({InputEvent::Kind::Scroll, {}, KeyCode::Escape, amount});
  FlushInput();
}

void HeadlessApp::FlushInput() {
  while (backend_->HasQueuedInput()) app_->Frame();
}

bool HeadlessApp::SoundPlayed(const std::string& clipFragment) const {
  for (const auto& play : Sounds()) {
    if (play.clip.find(clipFragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
