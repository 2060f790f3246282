#include "platform/clock.h"

#include "platform/app.h"

namespace platform {
namespace {
const Clock& Current() {
  static const Clock idle{};
  return App::HasCurrent() ? App::Current().clock() : idle;
}
}  // namespace

float Time::deltaTime() {
  return Current().deltaTime;
}
float Time::unscaledDeltaTime() {
  return Current().unscaledDeltaTime;
}
double Time::time() {
  return Current().time;
}
double Time::unscaledTime() {
  return Current().unscaledTime;
}
float Time::timeScale() {
  return Current().timeScale;
}
void Time::SetTimeScale(float scale) {
  if (App::HasCurrent()) App::Current().clock().timeScale = scale < 0 ? 0 : scale;
}
int Time::frameCount() {
  return Current().frameCount;
}

WallTime Time::Now() {
  if (!App::HasCurrent()) return std::chrono::system_clock::now();
  const Clock& clock = App::Current().clock();
  return clock.wallStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(clock.unscaledTime));
}

}  // namespace platform
