#pragma once
// The one clock of an app. Game time advances by each frame's delta times the time scale; unscaled
// time by the raw delta. The wall clock ("now", for dates such as the lives timer, the lucky wheel
// and the daily rewards) comes from the backend: the system's real clock on the desktop (so it is
// right after the app was in the background), a settable start plus elapsed unscaled time in the
// headless app. A clock offset (--clock-offset) shifts it, so anyone can see tomorrow's state.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

using WallTime = std::chrono::system_clock::time_point;

struct Clock {
  double time = 0;              // game seconds since start
  double unscaledTime = 0;      // real seconds since start
  float deltaTime = 0;          // game seconds of the current frame
  float unscaledDeltaTime = 0;  // real seconds of the current frame
  float timeScale = 1;
  int frameCount = 0;
  // A fixed-step frame may cover several steps (the headless app's fast-forward); what one step
  // alone would have had as its deltas, so per-step sums come out as frame by frame.
  int frameSteps = 1;
  float stepDeltaTime = 0;
  float stepUnscaledDeltaTime = 0;
  double fixedTime = 0;       // game time of the last physics step
  WallTime wallStart{};       // wall time at unscaledTime 0
  double scaledSteps = 0;     // fixed-step backends: game time counted in steps
  int64_t unscaledSteps = 0;  // fixed-step backends: real time counted in steps
  std::chrono::system_clock::duration wallOffset{};  // added to the wall clock (--clock-offset)
};

// Static access to the current app's clock, in the names the game uses.
class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int frameCount();
  // Wall-clock now, shifted by the clock offset; deterministic in the headless app.
  static WallTime Now();
  static void SetClockOffset(std::chrono::system_clock::duration offset);
  static std::chrono::system_clock::duration ClockOffset();
};

// A clock offset given in hours ("24", "-3", "1.5"), whole seconds, at most ten years either way;
// nothing for any other text.
std::optional<std::chrono::seconds> ParseClockOffsetHours(std::string_view text);

}  // namespace platform
