#include "map/scale_to_screen_size.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/sprite.h"

void ScaleToScreenSize::Start() {
  auto* renderer = GetComponent<platform::SpriteRenderer>();
  if (!renderer || !renderer->sprite.valid()) return;
  platform::Camera* camera = platform::Camera::main();
  if (!camera) return;
  transform().localScale = platform::Vec3::One();
  // The picture's bounds at scale 1 are the renderer's size in world units.
  if (renderer->size.x <= 0 || renderer->size.y <= 0) return;
  const float screenWidth = static_cast<float>(std::max(1, platform::Screen::width()));
  const float screenHeight = static_cast<float>(std::max(1, platform::Screen::height()));
  const float visibleHeight = 2 * camera->orthographicSize;
  const float visibleWidth = visibleHeight / screenHeight * screenWidth;
  const float factor = std::max(visibleWidth / renderer->size.x, visibleHeight / renderer->size.y);
  transform().localScale = {factor, factor, 1};
}
