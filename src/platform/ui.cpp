#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/app.h"
#include "platform/input.h"

namespace platform {
namespace {

Canvas* CanvasOf(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

Vec2 ScreenCanvasSize(bool keepReferenceHeight) {
  return Canvas::SizeFor(Screen::width(), Screen::height(), keepReferenceHeight);
}

void CollectRects(GameObject* object, std::vector<RectTransform*>& out) {
  if (auto* rect = object->GetComponent<RectTransform>()) out.push_back(rect);
  for (const auto& child : object->children()) CollectRects(child.get(), out);
}

// Where the parent's rectangle starts, in the parent's local space, and its size.
void ParentRect(const RectTransform& rect, Vec2& min, Vec2& size) {
  GameObject* parent = rect.gameObject()->parent();
  min = {};
  size = {};
  if (!parent) return;
  if (auto* parentRect = parent->GetComponent<RectTransform>()) {
    size = parentRect->rectSize();
    min = {-parentRect->pivot.x * size.x, -parentRect->pivot.y * size.y};
  } else if (auto* canvas = parent->GetComponent<Canvas>()) {
    size = canvas->size();
    min = size * -0.5f;
  }
}

Vec2 AnchorReference(const RectTransform& rect) {
  Vec2 min, size;
  ParentRect(rect, min, size);
  const float ax = rect.anchorMin.x + (rect.anchorMax.x - rect.anchorMin.x) * rect.pivot.x;
  const float ay = rect.anchorMin.y + (rect.anchorMax.y - rect.anchorMin.y) * rect.pivot.y;
  return {min.x + ax * size.x, min.y + ay * size.y};
}

bool BlocksRaycasts(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent()) {
    if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts) return false;
  }
  return true;
}

bool TakesTouches(const GameObject* object) {
  if (auto* image = object->GetComponent<Image>(); image && image->raycastTarget) return true;
  if (auto* text = object->GetComponent<Text>(); text && text->raycastTarget) return true;
  return object->GetComponent<Button>() || object->GetComponent<PointerListener>();
}

// Depth-first, parents before children, in sibling order: the draw order.
void CollectTargets(GameObject* object, std::vector<GameObject*>& out) {
  if (!object->activeSelf()) return;
  if (object->GetComponent<RectTransform>() && TakesTouches(object)) out.push_back(object);
  for (const auto& child : object->children()) CollectTargets(child.get(), out);
}

std::vector<Canvas*> ActiveCanvases() {
  std::vector<Canvas*> canvases;
  static thread_local std::vector<GameObject*> stack;  // kept: a walk on every touch
  stack.clear();
  for (const auto& root : App::Current().world().roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    if (!object->activeSelf()) continue;
    if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->enabled()) {
      canvases.push_back(canvas);
      continue;
    }
    for (const auto& child : object->children()) stack.push_back(child.get());
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return canvases;
}

GameObject* RaycastAt(Vec2 screen) {
  auto canvases = ActiveCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const Vec2 point = EventSystem::ScreenToCanvas(*canvas, screen);
    static thread_local std::vector<GameObject*> targets;  // kept: a walk on every touch
    targets.clear();
    CollectTargets(canvas->gameObject(), targets);
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
      GameObject* object = *t;
      if (!BlocksRaycasts(object)) continue;
      if (object->GetComponent<RectTransform>()->Contains(point)) return object;
    }
  }
  return nullptr;
}

template <typename T>
T* HandlerOf(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent()) {
    if (auto* handler = o->GetComponent<T>(); handler && handler->isActiveAndEnabled())
      return handler;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

struct PointerTracking {
  Ref<Button> button;
  Ref<PointerListener> listener;
};

PointerTracking& Tracking() {
  static PointerTracking tracking;
  return tracking;
}

}  // namespace

// ---------------------------------------------------------------- Canvas

Vec2 Canvas::SizeFor(int screenWidth, int screenHeight, bool keepReferenceHeight) {
  const float w = static_cast<float>(std::max(1, screenWidth));
  const float h = static_cast<float>(std::max(1, screenHeight));
  const float height = kReferenceWidth * h / w;
  if (keepReferenceHeight && height < kReferenceHeight) {
    return {kReferenceHeight * w / h, kReferenceHeight};
  }
  return {kReferenceWidth, height};
}

float Canvas::PixelsPerUnit() const {
  return static_cast<float>(std::max(1, Screen::width())) / std::max(1.0f, size_.x);
}

void Canvas::Awake() {
  size_ = ScreenCanvasSize(keepReferenceHeight);
}

void Canvas::Update() {
  const Vec2 wanted = ScreenCanvasSize(keepReferenceHeight);
  if (std::fabs(wanted.y - size_.y) > 0.5f || std::fabs(wanted.x - size_.x) > 0.5f) {
    Resize(wanted);
  }
}

void Canvas::Resize(Vec2 size) {
  std::vector<RectTransform*> rects;
  CollectRects(gameObject(), rects);
  std::vector<Vec2> anchored;
  for (auto* rect : rects) anchored.push_back(rect->anchoredPosition());
  size_ = size;
  for (size_t i = 0; i < rects.size(); ++i) rects[i]->SetAnchoredPosition(anchored[i]);
}

// ---------------------------------------------------------------- RectTransform

Vec2 RectTransform::ParentSize() const {
  Vec2 min, size;
  ParentRect(*this, min, size);
  return size;
}

Vec2 RectTransform::rectSize() const {
  const Vec2 parent = ParentSize();
  return {(anchorMax.x - anchorMin.x) * parent.x + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parent.y + sizeDelta.y};
}

Vec2 RectTransform::anchoredPosition() const {
  return transform().localPosition.xy() - AnchorReference(*this);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  const Vec2 local = AnchorReference(*this) + position;
  transform().localPosition.x = local.x;
  transform().localPosition.y = local.y;
}

void RectTransform::Anchor(Vec2 min, Vec2 max, Vec2 position, Vec2 delta, Vec2 newPivot) {
  anchorMin = min;
  anchorMax = max;
  pivot = newPivot;
  sizeDelta = delta;
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  Anchor({0, 0}, {1, 1}, {(left - right) / 2, (bottom - top) / 2},
         {-(left + right), -(bottom + top)});
}

bool RectTransform::Contains(Vec2 canvasPoint) const {
  const Vec3 local = transform().InverseTransformPoint(Vec3(canvasPoint.x, canvasPoint.y, 0));
  const Vec2 size = rectSize();
  const float minX = -pivot.x * size.x, minY = -pivot.y * size.y;
  return local.x >= minX && local.x <= minX + size.x && local.y >= minY && local.y <= minY + size.y;
}

// ---------------------------------------------------------------- Button

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const GameObject* o = gameObject(); o; o = o->parent()) {
    if (auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
  }
  return true;
}

void Button::Click() {
  if (!IsInteractable()) return;
  auto listeners = listeners_;  // a listener may destroy this button
  for (auto& listener : listeners) listener();
}

// ---------------------------------------------------------------- EventSystem

Vec2 EventSystem::ScreenToCanvas(const Canvas& canvas, Vec2 screen) {
  const float scale = canvas.size().x / static_cast<float>(std::max(1, Screen::width()));
  return {(screen.x - Screen::width() / 2.0f) * scale,
          (screen.y - Screen::height() / 2.0f) * scale};
}

bool EventSystem::IsPointerOverUI() {
  return App::HasCurrent() && RaycastAt(App::Current().input().pointerPosition()) != nullptr;
}

void EventSystem::Process() {
  InputState& input = App::Current().input();
  auto& tracking = Tracking();
  if (input.pointerDown()) {
    GameObject* target = RaycastAt(input.pointerPosition());
    tracking.button = target ? HandlerOf<Button>(target) : nullptr;
    tracking.listener = target ? HandlerOf<PointerListener>(target) : nullptr;
    if (auto* button = tracking.button.get()) button->pressed_ = true;
    if (auto* listener = tracking.listener.get(); listener && listener->onDown) {
      listener->onDown(ScreenToCanvas(*CanvasOf(listener->gameObject()), input.pointerPosition()));
    }
  }
  if (input.pointerUp()) {
    GameObject* target = RaycastAt(input.pointerPosition());
    if (auto* button = tracking.button.get()) {
      button->pressed_ = false;
      if (target && HandlerOf<Button>(target) == button) button->Click();
    }
    if (auto* listener = tracking.listener.get()) {
      const Vec2 point = ScreenToCanvas(*CanvasOf(listener->gameObject()), input.pointerPosition());
      if (listener->onUp) listener->onUp(point);
      if (target && HandlerOf<PointerListener>(target) == listener && listener->onClick) {
        listener->onClick(point);
      }
    }
    tracking = {};
  }
}

}  // namespace platform
