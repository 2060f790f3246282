/*
 * Gives static access to the current app's clock and reads clock offsets written as hours. Without
 * an app, reads see an idle clock, Now falls back to the system's time and the setters do nothing.
 */
#include "platform/clock.h"

#include "platform/app.h"

#include <cmath>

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
  App& app = App::Current();
  // The offset is added on each call, so setting it again replaces the old shift instead of adding
  // to it.
  return app.backend().WallClockNow(app.clock()) + app.clock().wallOffset;
}

void Time::SetClockOffset(std::chrono::system_clock::duration offset) {
  if (App::HasCurrent()) App::Current().clock().wallOffset = offset;
}

std::chrono::system_clock::duration Time::ClockOffset() {
  return App::HasCurrent() ? App::Current().clock().wallOffset
                           : std::chrono::system_clock::duration{};
}

std::optional<std::chrono::seconds> ParseClockOffsetHours(std::string_view text) {
  constexpr double kLongest = 10 * 366 * 24;
  if (text.empty() || text.size() > 24) return std::nullopt;
  size_t at = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++at;
  double hours = 0, scale = 0;
  bool digits = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    // scale is 0 until the point, then the weight of the last digit read: "1.5" goes 1, then 1 + 5
    // * 0.1, giving 5400 seconds. A second point falls through to the digit test and is refused.
    if (c == '.' && scale == 0) {
      scale = 1;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    if (scale == 0) {
      hours = hours * 10 + (c - '0');
    } else {
      scale /= 10;
      hours += (c - '0') * scale;
    }
    // Checked after each digit, so hours stays small enough for the conversion to seconds.
    if (hours > kLongest) return std::nullopt;
  }
  // A lone sign or point gets this far without a digit.
  if (!digits) return std::nullopt;
  const auto seconds = std::chrono::seconds(std::llround(hours * 3600));
  return negative ? -seconds : seconds;
}

}  // namespace platform
