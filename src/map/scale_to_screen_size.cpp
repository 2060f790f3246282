#include "map/scale_to_screen_size.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/sprite.h"

void ScaleToScreenSize::Start() {
  Cover();
}

void ScaleToScreenSize::LateUpdate() {
  const platform::Camera* camera = platform::Camera::main();
  if (!camera) return;  // looks again each frame until there is one
  const platform::Vec3 now{static_cast<float>(platform::Screen::width()),
                           static_cast<float>(platform::Screen::height()),
                           camera->orthographicSize()};
  if (now.x != coveredFor_.x || now.y != coveredFor_.y || now.z != coveredFor_.z) Cover();
  // Covered until the screen or the camera's size changes (each says so); without a picture
  // yet it looks again next frame.
  if (now.x == coveredFor_.x && now.y == coveredFor_.y && now.z == coveredFor_.z) {
    PauseLateUpdates();
  }
}

void ScaleToScreenSize::Cover() {
  auto* renderer = GetComponent<platform::SpriteRenderer>();
  if (!renderer || !renderer->sprite.valid()) return;
  platform::Camera* camera = platform::Camera::main();
  if (!camera) return;
  coveredFor_ = {static_cast<float>(platform::Screen::width()),
                 static_cast<float>(platform::Screen::height()), camera->orthographicSize()};
  transform().localScale = platform::Vec3::One();
  // The picture's bounds at scale 1 are the renderer's size in world units.
  if (renderer->size.x <= 0 || renderer->size.y <= 0) return;
  const float screenWidth = static_cast<float>(std::max(1, platform::Screen::width()));
  const float screenHeight = static_cast<float>(std::max(1, platform::Screen::height()));
  const float visibleHeight = 2 * camera->orthographicSize();
  const float visibleWidth = visibleHeight / screenHeight * screenWidth;
  const float factor = std::max(visibleWidth / renderer->size.x, visibleHeight / renderer->size.y);
  transform().localScale = {factor, factor, 1};
}
