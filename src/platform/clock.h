#pragma once
// The one clock of an app. Game time advances by each frame's delta times the time scale; unscaled
// time by the raw delta. The wall clock ("now", for dates such as the lives timer) comes from the
// backend: real on the desktop, a settable start plus elapsed unscaled time in the headless app.

#include <chrono>
#include <cstdint>

namespace platform {

using WallTime = std::chrono::system_clock::time_point;

struct Clock {
  double time = 0;              // game seconds since start
  double unscaledTime = 0;      // real seconds since start
  float deltaTime = 0;          // game seconds of the current frame
  float unscaledDeltaTime = 0;  // real seconds of the current frame
  float timeScale = 1;
  int frameCount = 0;
  double fixedTime = 0;       // game time of the last physics step
  WallTime wallStart{};       // wall time at unscaledTime 0
  double scaledSteps = 0;     // fixed-step backends: game time counted in steps
  int64_t unscaledSteps = 0;  // fixed-step backends: real time counted in steps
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
  // Wall-clock now; deterministic in the headless app.
  static WallTime Now();
};

}  // namespace platform
