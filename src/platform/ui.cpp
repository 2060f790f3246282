#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/affine.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/pointer_order.h"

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
  auto* group = object->GetComponent<CanvasGroup>();
  return !group || group->blocksRaycasts;
}

bool TakesTouches(const GameObject* object) {
  if (auto* image = object->GetComponent<Image>(); image && image->raycastTarget) return true;
  if (auto* text = object->GetComponent<Text>(); text && text->raycastTarget) return true;
  return object->GetComponent<Button>() || object->GetComponent<PointerListener>();
}

// The size of the rectangle given its parent's rectangle size.
Vec2 RectSizeIn(const RectTransform& rect, Vec2 parent) {
  return {(rect.anchorMax.x - rect.anchorMin.x) * parent.x + rect.sizeDelta.x,
          (rect.anchorMax.y - rect.anchorMin.y) * parent.y + rect.sizeDelta.y};
}

bool InsideRect(const RectTransform& rect, Vec3 local, Vec2 size) {
  const float minX = -rect.pivot.x * size.x, minY = -rect.pivot.y * size.y;
  return local.x >= minX && local.x <= minX + size.x && local.y >= minY && local.y <= minY + size.y;
}

// The size an object's children see as their parent's rectangle (ParentRect's size).
Vec2 SizeForChildren(const GameObject* object, const RectTransform* rect, Vec2 ownParentSize) {
  if (rect) return RectSizeIn(*rect, ownParentSize);
  if (auto* canvas = object->GetComponent<Canvas>()) return canvas->size();
  return {};
}

// The top-most target under the canvas point in the subtree of object: the targets in draw order
// (parents before children, in sibling order) read from the last, each map and size carried down
// from the parent instead of being built again from the root. A subtree that is inactive or under
// a group that lets touches through holds no target.
// parentMatrix is null for a root (whose map is its own).
GameObject* TopTargetBelow(GameObject* object, const Affine* parentMatrix, Vec2 parentSize,
                           Vec2 point) {
  if (!object->activeSelf() || !BlocksRaycasts(object)) return nullptr;
  auto* rect = object->GetComponent<RectTransform>();
  const bool target = rect && TakesTouches(object);
  const auto& children = object->children();
  // Most elements are leaves that take no touches (labels, icons): no map or size is needed.
  if (!target && children.empty()) return nullptr;
  const Affine local = LocalMatrix(object->transform());
  const Affine matrix = parentMatrix ? parentMatrix->Then(local) : local;
  const Vec2 childrenSize = SizeForChildren(object, rect, parentSize);
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (GameObject* hit = TopTargetBelow(child->get(), &matrix, childrenSize, point)) return hit;
  }
  if (!target) return nullptr;
  return InsideRect(*rect, matrix.Inverse(Vec3(point.x, point.y, 0)), childrenSize) ? object
                                                                                    : nullptr;
}

// The enabled canvases a walk from the roots meets first on each branch (it does not look inside
// a canvas for more), in drawing order: by sorting order, then in the walk's order.
void ActiveCanvases(std::vector<Canvas*>& canvases) {
  canvases.clear();
  World& world = App::Current().world();
  ForEachListed<Canvas>(world.canvases(), [&](Canvas* canvas) {
    const GameObject* object = canvas->gameObject();
    if (!canvas->enabled() || object->GetComponent<Canvas>() != canvas) return;
    bool reached = object->activeSelf();
    for (const GameObject* o = object->parent(); reached && o; o = o->parent()) {
      const Canvas* above = o->GetComponent<Canvas>();
      reached = o->activeSelf() && !(above && above->enabled());
    }
    if (reached && IsInScene(world, *object)) canvases.push_back(canvas);
  });
  std::stable_sort(canvases.begin(), canvases.end(), [&world](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return MetFirstByPointerWalk(world, a->gameObject(), b->gameObject());
  });
}

GameObject* RaycastAt(Vec2 screen) {
  static thread_local std::vector<Canvas*> canvases;  // kept: a look on every touch
  ActiveCanvases(canvases);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    GameObject* root = canvas->gameObject();
    bool blocked = false;
    for (const GameObject* o = root->parent(); o && !blocked; o = o->parent()) {
      blocked = !BlocksRaycasts(o);
    }
    if (blocked) continue;
    const Vec2 point = EventSystem::ScreenToCanvas(*canvas, screen);
    const Transform* parent = root->transform().parent();
    const Affine parentMatrix = parent ? WorldMatrix(*parent) : Affine{};
    auto* rect = root->GetComponent<RectTransform>();
    const Vec2 parentSize = rect ? rect->ParentSize() : Vec2{};
    if (GameObject* hit =
            TopTargetBelow(root, parent ? &parentMatrix : nullptr, parentSize, point)) {
      return hit;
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
  // A scene's objects are built before their Awake runs: children anchored meanwhile were placed
  // on the reference size and are moved with the canvas to the screen's.
  const Vec2 wanted = ScreenCanvasSize(keepReferenceHeight);
  if (wanted != size_) Resize(wanted);
}

void Canvas::Update() {
  const Vec2 wanted = ScreenCanvasSize(keepReferenceHeight);
  if (std::fabs(wanted.y - size_.y) > 0.5f || std::fabs(wanted.x - size_.x) > 0.5f) {
    Resize(wanted);
  }
  // Only another screen size changes what is wanted; the app says when (OnScreenSizeChanged).
  PauseUpdates();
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
  return RectSizeIn(*this, ParentSize());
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
  return InsideRect(*this, transform().InverseTransformPoint(Vec3(canvasPoint.x, canvasPoint.y, 0)),
                    rectSize());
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

GameObject* EventSystem::TargetAt(Vec2 screen) {
  return App::HasCurrent() ? RaycastAt(screen) : nullptr;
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
  // The element under a release matters only to the button or listener the press found: a
  // release after a press on the board, or on nothing that takes clicks, needs no raycast.
  if (input.pointerUp() && (tracking.button || tracking.listener)) {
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
