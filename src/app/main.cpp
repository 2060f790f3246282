// The game executable: a window (or, with --headless, the headless backend), the game's scenes,
// and the first scene. Every run prints its seed; giving it back with --seed replays the game.

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/scenes/framework_managers.h"
#include "app/scenes/game_scenes.h"
#include "app/scenes/play_scene.h"
#include "app/scenes/startup_scene.h"
#include "board/configure.h"
#include "board/level_loader.h"
#include "framework/core/logo_scene_manager.h"
#include "map/scores_settings.h"
#include "platform/app.h"
#include "platform/data_folder_lock.h"
#include "platform/engine_prefs.h"
#include "platform/game_object.h"
#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/scene_manager.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/version.h"

using namespace platform;

namespace {

// Used as the default of Options::scene, so it applies when neither --scene nor --level is given.
constexpr const char* kFirstScene = kStartupSceneName;

constexpr const char* kUsage =
    "usage: sugarfall [options]\n"
    "  --seed N            seed of the game's random service (default: from the clock; the seed\n"
    "                      used is printed, give it back to replay a game)\n"
    "  --data-dir DIR      folder for saved progress and settings (default: the user's data\n"
    "                      folder; with --headless a fresh temporary folder)\n"
    "  --scene NAME        the scene to open (default: the start-up scene: the studio's logo,\n"
    "                      then the map)\n"
    "  --skip-intro        start-up goes straight to the map, without the logo's wait\n"
    "  --level N           open level N at once (the play scene), whatever the progress\n"
    "  --screenshot FILE   after --frames frames, save the frame as a PNG and exit\n"
    "  --frames N          frames to run before the screenshot (default 60) or, with\n"
    "                      --headless alone, before exiting\n"
    "  --clock-offset H    shift the wall clock by H hours (\"24\" shows tomorrow's lucky wheel,\n"
    "                      daily rewards and lives; negative goes back)\n"
    "  --scores-server URL the game's scores server (http:// or https://); without it the\n"
    "                      game sends no scores\n"
    "  --headless          no window: fixed 1/60 s frames, no sound; --screenshot renders off\n"
    "                      screen\n"
    "Without --headless the game needs a display; without one (SDL_VIDEODRIVER=dummy) only\n"
    "--screenshot runs.\n"
    "  --help              this text\n";

// What Parse read from the command line. An empty path, an empty string or an unset optional means
// the option was not given, and the default is then picked where the value is used.
struct Options {
  std::optional<uint64_t> seed;
  std::filesystem::path dataDir;
  std::string scene = kFirstScene;
  // Tells a scene typed by the user from the default one: --level replaces the default silently
  // but refuses a different typed scene.
  bool sceneGiven = false;
  int level = 0;  // 0: none; else the level the play scene opens
  std::filesystem::path screenshot;
  // Left unset rather than given a number here because the default depends on the mode: 60 before
  // a screenshot, 1 for a headless run without one.
  std::optional<int> frames;
  bool headless = false;
  std::chrono::seconds clockOffset{0};
  std::string scoresServer;
};

// Parses a whole decimal number in [0, max]; nothing when the text is anything else.
std::optional<uint64_t> ParseNumber(std::string_view text, uint64_t max) {
  // UINT64_MAX has 20 digits, so longer text is refused at once, even if it is only padded with
  // leading zeros.
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before the multiplication so that value can never wrap. With max 100 and value 10,
    // the digit 0 gives a limit of 10 and passes (100), while the digit 1 gives 99 / 10 = 9 and is
    // refused (101).
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// Fills options from the command line; an error message when it cannot.
std::optional<std::string> Parse(int argc, char** argv, Options& options, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it again as an
    // option. It does not look at the text: in "--seed --headless" the second word becomes the
    // seed's text and is then refused as a number.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    // Only a flag is set and parsing goes on, so a bad option after --help is still reported as an
    // error.
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--skip-intro") {
      // Goes straight into the logo scene's static flag instead of Options; it is set long before
      // a scene is loaded.
      Orvex::LogoSceneManager::skipIntro = true;
    } else if (arg == "--seed") {
      const auto text = value();
      if (!text) return "--seed needs a number";
      // 0 is a valid seed; the optional keeps it apart from a seed that was not given.
      options.seed = ParseNumber(*text, UINT64_MAX);
      if (!options.seed)
        return "--seed needs a whole number from 0, not \"" + std::string(*text) + "\"";
    } else if (arg == "--frames") {
      const auto text = value();
      if (!text) return "--frames needs a number";
      const auto frames = ParseNumber(*text, 10'000'000);
      // ParseNumber accepts 0, so it is refused here. The upper limit also keeps the cast to int
      // and the "frames + 10" in RunFrames far from overflow.
      if (!frames || *frames == 0) {
        return "--frames needs a whole number from 1 to 10000000, not \"" + std::string(*text) +
               "\"";
      }
      options.frames = static_cast<int>(*frames);
    } else if (arg == "--level") {
      const auto text = value();
      if (!text) return "--level needs a level number";
      const auto level = ParseNumber(*text, Configure::kMaxLevelSetting);
      // 0 must not get through, because Options::level uses it for "no level".
      if (!level || *level == 0) {
        return "--level needs a level number from 1, not \"" + std::string(*text) + "\"";
      }
      options.level = static_cast<int>(*level);
    } else if (arg == "--clock-offset") {
      const auto text = value();
      if (!text) return "--clock-offset needs a number of hours";
      const auto offset = ParseClockOffsetHours(*text);
      if (!offset) {
        return "--clock-offset needs a number of hours (at most ten years either way), not \"" +
               std::string(*text) + "\"";
      }
      options.clockOffset = *offset;
    } else if (arg == "--scores-server") {
      const auto text = value();
      if (!text || text->empty()) return "--scores-server needs an address";
      // The check hands back the text of a problem, or nothing when the address is acceptable, so
      // a bad address stops the run before any scene opens.
      if (auto problem = ScoresSettings::CheckServerURL(std::string(*text))) {
        return "--scores-server " + *problem;
      }
      options.scoresServer = std::string(*text);
    } else if (arg == "--data-dir" || arg == "--scene" || arg == "--screenshot") {
      const auto text = value();
      // An empty value is an error because an empty path in Options means "not given"; otherwise
      // --data-dir \"\" would quietly fall back to the default folder.
      if (!text || text->empty()) return std::string(arg) + " needs a value";
      if (arg == "--data-dir") options.dataDir = std::string(*text);
      if (arg == "--scene") {
        options.scene = std::string(*text);
        options.sceneGiven = true;
      }
      if (arg == "--screenshot") options.screenshot = std::string(*text);
    } else {
      return "unknown option \"" + std::string(arg) + "\"";
    }
  }
  // Done after the loop so that --level and --scene may come in either order. "--level 5" alone
  // opens the play scene; together with another scene's name it is an error.
  if (options.level != 0) {
    if (options.sceneGiven && options.scene != kPlaySceneName) {
      return "--level opens the scene \"" + std::string(kPlaySceneName) + "\", not \"" +
             options.scene + "\"";
    }
    options.scene = kPlaySceneName;
  }
  // The comparison is case-sensitive, so "shot.PNG" is refused. Checking here spares the user from
  // running all the frames first.
  if (!options.screenshot.empty() && options.screenshot.extension() != ".png") {
    return "--screenshot needs a file name ending in .png, not \"" + options.screenshot.string() +
           "\"";
  }
  return std::nullopt;
}

// Creates the folder if needed and makes it the game's data folder for this process. RunWindow
// calls it before asking Paths for the folder to lock and before building the App; a headless run
// passes its folder to HeadlessApp instead.
bool PrepareDataDir(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // is_directory writes to the same error, so a path that exists but is not a folder can arrive
  // here with no error set; the message then says "not a folder".
  if (error || !std::filesystem::is_directory(dir, error)) {
    Log::Error("the data folder " + dir.string() +
               " cannot be used: " + (error ? error.message() : "not a folder"));
    return false;
  }
  ::setenv("SUGARFALL_DATA_DIR", std::filesystem::absolute(dir).c_str(), 1);
  // The environment variable must be set before these two calls, and it holds an absolute path so
  // that a later change of working directory does not move the folder.
  Paths::Refresh();
  EnginePrefs::Reload();
  return true;
}

// Renders through the current App, so it has to run while that App exists; both callers do it
// before Quit. False makes the process exit with status 1.
bool SaveScreenshot(const std::filesystem::path& file) {
  Backend& backend = App::Current().backend();
  if (!RenderToPng(backend.ScreenWidth(), backend.ScreenHeight(), file)) return false;
  Log::Info("saved the frame to " + file.string());
  return true;
}

// Two games on one data folder would write each other's files with older data.
bool LockDataFolder(std::optional<DataFolderLock>& lock, const std::filesystem::path& folder) {
  // Built inside the caller's optional so that the lock lasts as long as the caller's run, not
  // just this call.
  lock.emplace(folder);
  if (lock->held()) return true;
  if (lock->heldByAnother()) {
    Log::Error("Sugarfall is already running with the data folder " + folder.string() +
               "; close it first");
  } else {
    Log::Error("the data folder " + folder.string() + " cannot be locked: " + lock->error());
  }
  return false;
}

// Runs the frames asked for, and on until a scene loaded meanwhile has been shown (a screenshot is
// of a frame a player would see, never of a scene not started yet).
void RunFrames(App& app, int frames, const std::function<void()>& frame) {
  // At most ten extra frames are run. With frames = 60 the loop stops after 60 if the scene is
  // shown by then, and after 70 at the latest, so a scene that never shows cannot hang the run.
  for (int i = 0; i < frames + 10 && !app.quitRequested(); ++i) {
    if (i >= frames && app.sceneShown()) break;
    frame();
  }
}

// The level the play scene is to open; false (logged) when it cannot be played.
bool ChooseLevel(int level) {
  if (level == 0) return true;
  LevelLoader* loader = LevelLoader::instance();
  // An existing loader is reused; a second one is made only when there is no instance yet.
  if (!loader) loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
  // The number has to be set first, since LoadLevel is not given it as an argument.
  loader->level = level;
  if (loader->LoadLevel(false)) return true;
  Log::Error(loader->loadError().empty() ? "there is no level " + std::to_string(level)
                                         : loader->loadError());
  return false;
}

// Returns the process's exit status: 1 when the folder cannot be locked, the level cannot be
// loaded, or the screenshot or preferences cannot be saved.
int RunHeadless(const Options& options, uint64_t seed) {
  // Without a folder of its own, a headless run must not touch the player's real progress.
  HeadlessApp headless(seed, options.dataDir);
  Time::SetClockOffset(options.clockOffset);
  Log::Info("data folder " + headless.dataDir().string());
  std::optional<DataFolderLock> lock;
  if (!LockDataFolder(lock, headless.dataDir())) return 1;
  EnsureFrameworkManagers();
  // The level is loaded before the scene that plays it, so a bad level ends the run without
  // opening anything.
  if (!ChooseLevel(options.level)) return 1;
  SceneManager::LoadScene(options.scene);
  const int frames = options.frames.value_or(options.screenshot.empty() ? 1 : 60);
  RunFrames(headless.app(), frames, [&headless] { headless.Frame(); });
  int status = 0;
  if (!options.screenshot.empty() && !SaveScreenshot(options.screenshot)) status = 1;
  headless.app().Quit();
  // Preferences are kept only when the user named a folder; otherwise the run has a temporary one.
  if (!options.dataDir.empty() && !EnginePrefs::Save()) status = 1;
  return status;
}

int RunWindow(const Options& options, uint64_t seed) {
  // The window first: without a display nothing else (the player's data folder included) is
  // touched.
  std::string error;
  auto backend = SdlBackend::Create(error);
  if (!backend) {
    Log::Error(error + " (no display? --headless runs without one)");
    return 1;
  }
  // SDL returns null when no video driver is initialised, and a string_view must not be built from
  // null.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // These SDL drivers create a window successfully but display nothing, so Create alone does not
  // reveal the missing display. A screenshot run needs no visible window and goes on.
  if (options.screenshot.empty() && (driver == "dummy" || driver == "offscreen")) {
    Log::Error("no display: the video driver \"" + std::string(driver) +
               "\" shows no window, so the game would run unseen; start it from a desktop "
               "session, or use --screenshot FILE.png or --headless");
    return 1;
  }
  if (!options.dataDir.empty() && !PrepareDataDir(options.dataDir)) return 1;
  std::optional<DataFolderLock> lock;
  if (!LockDataFolder(lock, Paths::PersistentDataPath())) return 1;
  // Declared after the lock, so it is destroyed first and the folder stays locked until the App is
  // gone.
  App app(std::move(backend), seed);
  Time::SetClockOffset(options.clockOffset);
  Log::Info("data folder " + Paths::PersistentDataPath().string());
  EnsureFrameworkManagers();
  if (!ChooseLevel(options.level)) return 1;
  SceneManager::LoadScene(options.scene);
  int status = 0;
  if (options.screenshot.empty()) {
    // Runs until the game quits; --frames has no effect on this path.
    app.Run();
  } else {
    RunFrames(app, options.frames.value_or(60), [&app] { app.Frame(); });
    if (!SaveScreenshot(options.screenshot)) status = 1;
    app.Quit();
  }
  // Preferences changed during play are written when the game closes.
  if (!EnginePrefs::Save()) status = 1;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool help = false;
  // The error is looked at before help, so a faulty command line exits with 1 even when --help is
  // on it.
  if (auto error = Parse(argc, argv, options, help)) {
    std::fprintf(stderr, "sugarfall: %s\n%s", error->c_str(), kUsage);
    return 1;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }

  // Must come before the IsRegistered check below, which would otherwise refuse even the default
  // scene.
  RegisterGameScenes();
  if (!options.scoresServer.empty()) {
    // This is a local copy, so the new address takes effect only through SetInstance.
    ScoresSettings scores = ScoresSettings::Instance();
    scores.serverURL = options.scoresServer;
    ScoresSettings::SetInstance(scores);
  }
  if (!SceneManager::IsRegistered(options.scene)) {
    std::string known;
    for (const std::string& name : SceneManager::RegisteredNames()) {
      known += (known.empty() ? "" : ", ") + name;
    }
    std::fprintf(stderr, "sugarfall: there is no scene \"%s\"; the scenes are %s\n%s",
                 options.scene.c_str(), known.c_str(), kUsage);
    return 1;
  }
  // The clock picks the seed only here, once; the run is replayable from the printed seed.
  const uint64_t seed = options.seed.value_or(static_cast<uint64_t>(
      std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffffffffffffULL));
  // A seed taken from the clock has its top bit cleared, so it has at most 19 digits and
  // ParseNumber accepts it when it is given back.
  Log::Info(std::string("Sugarfall ") + GameVersion() + ", seed " + std::to_string(seed) +
            " (replay with --seed " + std::to_string(seed) + ")");
  return options.headless ? RunHeadless(options, seed) : RunWindow(options, seed);
}
