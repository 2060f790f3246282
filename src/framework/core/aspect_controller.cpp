/*
 * Measures the screen once in Awake and keeps the result in the single instance.
 */
#include "framework/core/aspect_controller.h"

#include <cmath>

#include "platform/input.h"
#include "platform/single_instance.h"

namespace Orvex {

AspectController* AspectController::instance() {
  return platform::SingleInstance<AspectController>::Get();
}

float AspectController::Aspect(int screenWidth, int screenHeight) {
  if (screenWidth <= 0) return 0;
  // A 1080 x 1920 screen gives 1.7778, then 177.78, rounded to 178, and so 1.78.
  return std::round(static_cast<float>(screenHeight) / static_cast<float>(screenWidth) * 100) / 100;
}

void AspectController::Awake() {
  // An instance that fails to claim the role keeps aspect 0.
  if (!platform::SingleInstance<AspectController>::Claim(this)) return;
  aspect = Aspect(platform::Screen::width(), platform::Screen::height());
}

void AspectController::OnDestroy() {
  platform::SingleInstance<AspectController>::Release(this);
}

}  // namespace Orvex
