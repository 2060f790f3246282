/*
 * Turns drags and wheel steps into one vertical offset of the content. A press reported by the
 * listener or through BeginTouch starts a touch; Update then polls the pointer itself until the
 * button is up, and the speed averaged over the drag carries on as a glide. Movements go through
 * SetOffset, which keeps the bounds in one place, and those made by the player set a flag that
 * TakePlayerScrolled hands out once.
 */
#include "map/map_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/ui.h"

using platform::Input;
using platform::RectTransform;

namespace {

platform::Canvas* CanvasAbove(platform::GameObject* object) {
  for (platform::GameObject* o = object; o; o = o->parent()) {
    if (auto* canvas = o->GetComponent<platform::Canvas>()) return canvas;
  }
  return nullptr;
}

// A popup of the game lies over the map while its dimming background exists.
bool PopupOpen() {
  return platform::GameObject::Find("PopupBackground") != nullptr;
}

}  // namespace

void MapScrollView::Awake() {
  auto* listener = GetComponent<platform::PointerListener>();
  if (!listener) listener = gameObject()->AddComponent<platform::PointerListener>();
  platform::Ref<MapScrollView> self(this);
  listener->onDown = [self](platform::Vec2 point) {
    if (auto* view = self.get()) view->BeginTouch(point);
  };
}

float MapScrollView::MinOffset() const {
  const auto* c = content.get();
  const auto* viewport = GetComponent<RectTransform>();
  if (!c || !viewport) return 0;
  // A content 3000 high in a viewport of 1280 gives -1720. One shorter than the viewport gives 0,
  // so the lower bound never passes MaxOffset, as std::clamp requires.
  return std::min(0.0f, viewport->rectSize().y - c->rectSize().y);
}

float MapScrollView::Clamp(float y) const {
  return std::clamp(y, MinOffset(), MaxOffset());
}

float MapScrollView::offset() const {
  const auto* c = content.get();
  return c ? c->transform().localPosition.y : 0;
}

void MapScrollView::SetOffset(float y) {
  if (auto* c = content.get()) {
    c->transform().localPosition = {0, Clamp(y), 0};
  }
}

float MapScrollView::PointerCanvasY() const {
  const platform::Canvas* canvas = CanvasAbove(gameObject());
  const platform::Vec2 screen = Input::mousePosition().xy();
  if (!canvas) return screen.y;
  return platform::EventSystem::ScreenToCanvas(*canvas, screen).y;
}

void MapScrollView::BeginTouch(platform::Vec2 canvasPoint) {
  touching_ = true;
  scrolled_ = false;
  touchStartY_ = canvasPoint.y;
  lastPointerY_ = canvasPoint.y;
  velocity_ = 0;
  wheelPending_ = 0;
}

bool MapScrollView::TakePlayerScrolled() {
  const bool moved = playerScrolled_;
  playerScrolled_ = false;
  return moved;
}

void MapScrollView::StopMotion() {
  velocity_ = 0;
  wheelPending_ = 0;
}

void MapScrollView::Update() {
  if (!content) return;
  const float dt = platform::Time::unscaledDeltaTime();

  if (touching_) {
    const float y = PointerCanvasY();
    // lastPointerY_ follows the pointer even below the slop, so crossing it moves the map by one
    // frame's delta instead of jumping the whole distance from the start.
    if (!scrolled_ && std::fabs(y - touchStartY_) > kTapSlop) scrolled_ = true;
    if (scrolled_) {
      const float delta = y - lastPointerY_;
      SetOffset(offset() + delta);
      // Averaging evens out jerky frames: at a steady 500 units per second the first two frames
      // give 100 and 180.
      if (dt > 0) velocity_ = 0.8f * velocity_ + 0.2f * (delta / dt);
      if (delta != 0) playerScrolled_ = true;
    }
    lastPointerY_ = y;
    if (!Input::GetMouseButton(0)) {
      touching_ = false;
      if (!scrolled_) velocity_ = 0;
    }
    return;
  }

  const float wheel = Input::mouseScrollDelta();
  if (wheel != 0 && !PopupOpen()) {
    // Wheel away from the player shows the levels further up the path.
    wheelPending_ -= wheel * kWheelStep;
    velocity_ = 0;
    playerScrolled_ = true;
  }
  if (wheelPending_ != 0) {
    // With dt 0.02 a step takes 28% of the rest, 50.4 of 180; the last unit goes whole, so the
    // easing ends.
    const float step =
        std::fabs(wheelPending_) < 1 ? wheelPending_ : wheelPending_ * std::min(1.0f, dt * 14);
    const float before = offset();
    SetOffset(before + step);
    wheelPending_ -= step;
    if (offset() == before) wheelPending_ = 0;  // at an end of the path
  }
  if (velocity_ != 0) {
    const float before = offset();
    SetOffset(before + velocity_ * dt);
    velocity_ *= std::pow(kDecelerationRate, dt);
    if (std::fabs(velocity_) < 5 || offset() == before) velocity_ = 0;
  }
}
