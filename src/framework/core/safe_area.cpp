/*
 * Turns a safe area in pixels into anchors given as fractions of the screen, once at creation and
 * again on each Apply call with a new area.
 */
#include "framework/core/safe_area.h"

#include <sstream>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace Orvex {

void SafeArea::Awake() {
  Apply(platform::Screen::safeArea(), platform::Screen::width(), platform::Screen::height());
}

bool SafeArea::Apply(platform::ScreenRect safe, int screenWidth, int screenHeight) {
  auto* rect = GetComponent<platform::RectTransform>();
  if (!rect || screenWidth <= 0 || screenHeight <= 0 || safe == lastSafeArea_) return false;
  lastSafeArea_ = safe;
  const auto w = static_cast<float>(screenWidth);
  const auto h = static_cast<float>(screenHeight);
  // On a screen 2000 high, a safe area with y 100 and height 1800 gives anchors 0.05 and 0.95; a
  // bottom panel takes 0 as its lower one.
  platform::Vec2 min{safe.x / w, safe.y / h};
  const platform::Vec2 max{(safe.x + safe.width) / w, (safe.y + safe.height) / h};
  if (isBottomPanel) min.y = 0;
  rect->anchorMin = min;
  rect->anchorMax = max;
  // Without these two resets, an old size or offset would shift the panel from its anchors.
  rect->sizeDelta = {0, 0};
  rect->SetAnchoredPosition({0, 0});
  std::ostringstream line;
  line << "New safe area applied to " << gameObject()->name() << ": x=" << safe.x
       << ", y=" << safe.y << ", w=" << safe.width << ", h=" << safe.height
       << " on full extents w=" << screenWidth << ", h=" << screenHeight;
  platform::Log::Info(line.str());
  return true;
}

}  // namespace Orvex
