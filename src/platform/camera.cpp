/*
 * Finds the camera to view the world through and converts between screen pixels and world units.
 * Both conversions measure from the middle of the screen, where the camera's position lies, and
 * use the same pixels-per-unit factor, so each undoes the other.
 */
#include "platform/camera.h"

#include "platform/app.h"
#include "platform/input.h"

namespace platform {

namespace {
// The last main camera found and its app: asked for several times a frame, it rarely changes.
Ref<Camera> g_cachedMain;
const App* g_cachedApp = nullptr;
}  // namespace

Camera* Camera::main() {
  if (!App::HasCurrent()) return nullptr;
  // The remembered camera counts only while it would still qualify: same app, enabled, active and
  // still carrying the name.
  if (Camera* cached = g_cachedMain.get();
      cached && g_cachedApp == &App::Current() && cached->enabled() &&
      cached->gameObject()->activeInHierarchy() && cached->gameObject()->name() == "Main Camera") {
    return cached;
  }
  Camera* first = nullptr;
  std::vector<GameObject*> stack;
  for (const auto& root : App::Current().world().roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    // Leaving here drops the whole subtree, so a camera reached below has only active ancestors.
    if (!object->activeSelf()) continue;
    if (auto* camera = object->GetComponent<Camera>(); camera && camera->enabled()) {
      if (object->name() == "Main Camera") {
        g_cachedMain = camera;
        g_cachedApp = &App::Current();
        return camera;
      }
      if (!first) first = camera;
    }
    for (const auto& child : object->children()) stack.push_back(child.get());
  }
  // The fallback is not remembered, so a camera with the right name added later wins on the next
  // call.
  return first;
}

void Camera::SetOrthographicSize(float size) {
  if (size == orthographicSize_) return;
  orthographicSize_ = size;
  if (App::HasCurrent()) App::Current().world().RunViewChanged();
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
}

float Camera::PixelsPerUnit() const {
  // At 1280 pixels high and size 6.4 this is 1280 / 12.8 = 100 pixels a unit.
  return static_cast<float>(Screen::height()) / (2 * orthographicSize_);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 center = transform().position();
  const float ppu = PixelsPerUnit();
  return {center.x + (screen.x - Screen::width() / 2.0f) / ppu,
          center.y + (screen.y - Screen::height() / 2.0f) / ppu, center.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 center = transform().position();
  const float ppu = PixelsPerUnit();
  return {(world.x - center.x) * ppu + Screen::width() / 2.0f,
          (world.y - center.y) * ppu + Screen::height() / 2.0f, world.z - center.z};
}

}  // namespace platform
