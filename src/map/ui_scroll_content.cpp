/*
 * Sizes the map's scroll area in canvas units 720 wide. The viewport checks its layout every frame
 * and so follows a screen resize, while the content height is computed once at start.
 */
#include "map/ui_scroll_content.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/ui.h"

void UIScrollViewport::Layout() {
  auto* rect = GetComponent<platform::RectTransform>();
  if (!rect) return;
  // At least 1, so the division below cannot be by zero.
  const int width = std::max(1, platform::Screen::width());
  // Whole-number arithmetic: a 1080 x 1920 screen gives 1920 * 720 / 1080 = 1280.
  const int height = platform::Screen::height() * 720 / width;
  const platform::Vec2 size{720, static_cast<float>(height)};
  if (rect->sizeDelta == size && rect->pivot == platform::Vec2{0.5f, 0}) return;
  // Pinned to the bottom of the screen: the content's local y is measured from there.
  rect->Anchor({0.5f, 0}, {0.5f, 0}, {0, 0}, size, {0.5f, 0});
}

float UIScrollContent::ContentHeight(const std::vector<float>& imageHeights, int screenWidth,
                                     int screenHeight) {
  // Images of 1000 and 1200 give 2600, or 2750 on a 768 x 1024 screen, whose ratio rounds to 133.
  float height = kExtraHeight;
  for (float h : imageHeights) height += h;
  const float aspect =
      static_cast<float>(screenHeight) / static_cast<float>(std::max(1, screenWidth));
  // The aspect holder rounds to two decimals: 4:3 screens read 1.33.
  if (std::round(aspect * 100) == 133) height += kExtraHeightFourByThree;
  return height;
}

void UIScrollContent::Start() {
  auto* rect = GetComponent<platform::RectTransform>();
  if (!rect) return;
  std::vector<float> heights;
  for (const auto& image : images) {
    if (auto* r = image.get()) heights.push_back(r->rectSize().y);
  }
  rect->sizeDelta = {720,
                     ContentHeight(heights, platform::Screen::width(), platform::Screen::height())};
}
