// Time from process start to the first frame on screen and to an interactive map, in the real
// SDL window: what the game's main does (the game's scenes, the SDL backend, the map as first
// scene) with a fresh data folder, as on a first start (with SUGARFALL_STARTUP_RASTER_CACHE=DIR
// the folder's raster cache is DIR, kept between runs: a later start). Run through
// bench/startup.sh, which passes the moment before the process started and repeats the run:
//
//   xvfb-run -a bench/startup.sh build/bench/bench/startup_bench 20
//
// The first frame is presented before the scene is built (scenes load at the end of a frame), so
// the first frame that shows the map is reported too. "Interactive map": the map has been drawn
// once, its scene has started, the button of level 1 is active and takes a press, and no scene
// fade covers the screen. Prints one line of milliseconds, then where the time before the first
// frame went (the window and its renderer made, the app and its services made):
//   main <ms> first_frame <ms> map_drawn <ms> interactive_map <ms> window <ms> app <ms>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/scenes/game_scenes.h"
#include "app/scenes/map_scene.h"
#include "map/animated_button.h"
#include "map/ui_level.h"
#include "platform/app.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/scene_manager.h"
#include "platform/sdl/sdl_backend.h"

namespace {

int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool MapInteractive() {
  if (platform::GameObject::Find("TransitionCanvas")) return false;
  platform::GameObject* levels = platform::GameObject::Find("Canvas/Map/Content/Levels");
  if (!levels) return false;
  platform::Transform* first = levels->transform().Find("Level1");
  if (!first || !first->gameObject().activeInHierarchy()) return false;
  const auto* button = first->gameObject().GetComponent<AnimatedButton>();
  const auto* level = first->gameObject().GetComponent<UILevel>();
  return button && button->interactable && level && level->status != MAP_LEVEL_STATUS::LOCKED;
}

}  // namespace

int main() {
  const int64_t atMain = NowNs();
  const char* launch = std::getenv("SUGARFALL_LAUNCH_NS");
  const int64_t start = launch ? std::strtoll(launch, nullptr, 10) : atMain;
  platform::Log::SetEchoLevel(platform::LogLevel::Error);

  char folder[] = "/tmp/sugarfall-startup-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  ::setenv("SUGARFALL_DATA_DIR", folder, 1);
  // A start after the first one: the pictures rasterised by earlier runs are in the data folder.
  if (const char* rasters = std::getenv("SUGARFALL_STARTUP_RASTER_CACHE")) {
    std::error_code error;
    std::filesystem::create_directories(rasters, error);
    std::filesystem::create_directory_symlink(std::filesystem::absolute(rasters, error),
                                              std::filesystem::path(folder) / "raster-cache",
                                              error);
  }
  platform::Paths::Refresh();
  platform::EnginePrefs::Reload();

  RegisterGameScenes();
  std::string error;
  auto backend = platform::SdlBackend::Create(error);
  if (!backend) {
    std::fprintf(stderr, "startup_bench: %s\n", error.c_str());
    return 1;
  }
  const int64_t window = NowNs();
  int64_t appMade = 0, firstFrame = 0, mapDrawn = 0, interactive = 0;
  {
    platform::App app(std::move(backend), 1);
    appMade = NowNs();
    platform::SceneManager::LoadScene(kMapSceneName);
    for (int frame = 0; frame < 600 && !interactive; ++frame) {
      const bool mapBuilt = platform::GameObject::Find("Canvas/Map") != nullptr;
      app.Frame();
      if (!firstFrame) firstFrame = NowNs();
      if (mapBuilt && !mapDrawn) mapDrawn = NowNs();
      if (mapDrawn && MapInteractive()) interactive = NowNs();
    }
    app.Quit();
  }
  std::filesystem::remove_all(folder);
  if (!interactive) {
    std::fprintf(stderr, "startup_bench: the map did not become interactive in 600 frames\n");
    return 1;
  }
  std::printf(
      "main %.1f first_frame %.1f map_drawn %.1f interactive_map %.1f window %.1f app %.1f\n",
      (atMain - start) / 1e6, (firstFrame - start) / 1e6, (mapDrawn - start) / 1e6,
      (interactive - start) / 1e6, (window - start) / 1e6, (appMade - start) / 1e6);
  return 0;
}
