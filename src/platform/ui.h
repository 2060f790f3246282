#pragma once
// UI: canvases 720 units wide whose height follows the screen (or, for a canvas that keeps the
// reference height, at least 720 x 1280 with the longer side following the screen), rectangles
// anchored to their parent,
// images, text labels, opacity groups and buttons. Under a canvas, transform positions are canvas
// units (origin at the canvas centre, y up); a RectTransform's local position is its pivot's place
// relative to its parent's pivot, and anchoredPosition is the same point relative to its anchors.

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/sprite.h"

namespace platform {

class Canvas : public Component {
 public:
  static constexpr uint32_t kKinds = kKindCanvas;

  static constexpr float kReferenceWidth = 720;
  static constexpr float kReferenceHeight = 1280;
  int sortingOrder = 0;  // canvases draw in this order, all above the world
  // A screen wider than 9:16 widens the canvas instead of shortening it, so the layout keeps the
  // room it was made for (as a camera showing at least 9 x 16 world units does). Set before Awake.
  bool keepReferenceHeight = false;
  Vec2 size() const { return size_; }
  // Screen pixels per canvas unit.
  float PixelsPerUnit() const;
  // The canvas size for a screen of this many pixels.
  static Vec2 SizeFor(int screenWidth, int screenHeight, bool keepReferenceHeight);
  // Keeps every anchored child where its anchors say when the screen's aspect changes.
  void Resize(Vec2 size);

 protected:
  void Awake() override;
  void Update() override;
  void OnScreenSizeChanged() override { ResumeUpdates(); }

 private:
  Vec2 size_{kReferenceWidth, kReferenceHeight};
};
template <>
inline constexpr uint32_t kKindBit<Canvas> = kKindCanvas;

class RectTransform : public Component {
 public:
  static constexpr uint32_t kKinds = kKindRectTransform;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 rectSize() const;  // sizeDelta plus the anchors' share of the parent's size
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // Sets anchors (and pivot) together, then places the pivot at anchoredPosition.
  void Anchor(Vec2 min, Vec2 max, Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f});
  // Fills the parent, inset by the margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // The parent's rectangle size (the canvas for top-level elements).
  Vec2 ParentSize() const;
  // True when the canvas-space point falls inside this rectangle.
  bool Contains(Vec2 canvasPoint) const;
};
template <>
inline constexpr uint32_t kKindBit<RectTransform> = kKindRectTransform;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  static constexpr uint32_t kKinds = kKindImage;

  Sprite sprite;
  Color color;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  bool preserveAspect = false;
  bool raycastTarget = true;
};
template <>
inline constexpr uint32_t kKindBit<Image> = kKindImage;

class Text : public Component {
 public:
  static constexpr uint32_t kKinds = kKindText;

  std::string text;
  float fontSize = 32;  // canvas units
  std::string font;     // a font file's name ("DejaVuSans"); empty: the default font
  Color color = Color::White();
  Color outlineColor = Color::Clear();
  bool bold = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool raycastTarget = false;
  // One line made smaller until it fits its rectangle (a title in its ribbon), never wrapped.
  bool shrinkToFit = false;
};
template <>
inline constexpr uint32_t kKindBit<Text> = kKindText;

class CanvasGroup : public Component {
 public:
  static constexpr uint32_t kKinds = kKindCanvasGroup;

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
template <>
inline constexpr uint32_t kKindBit<CanvasGroup> = kKindCanvasGroup;

class Button : public Component {
 public:
  static constexpr uint32_t kKinds = kKindButton;

  bool interactable = true;
  Color pressedTint{0.8f, 0.8f, 0.8f, 1};
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // What a click does; also callable from code and tests.
  void Click();
  bool pressed() const { return pressed_; }
  // Interactable and not inside a non-interactable group.
  bool IsInteractable() const;

 private:
  friend class EventSystem;
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};
template <>
inline constexpr uint32_t kKindBit<Button> = kKindButton;

// Receives raw pointer events over its rectangle (scroll areas, touch-to-start panels).
class PointerListener : public Component {
 public:
  static constexpr uint32_t kKinds = kKindPointerListener;

  std::function<void(Vec2 canvasPoint)> onDown, onUp, onClick;
};
template <>
inline constexpr uint32_t kKindBit<PointerListener> = kKindPointerListener;

// Routes the pointer to the topmost UI element under it. One per app, run before Update.
class EventSystem {
 public:
  // True when the pointer is over a UI element that takes touches.
  static bool IsPointerOverUI();
  // The top-most element under the screen point that takes touches; nullptr when none.
  static GameObject* TargetAt(Vec2 screen);
  // The canvas-space point of a screen point for the given canvas.
  static Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screen);
  // Called by App each frame after input.
  static void Process();
};

}  // namespace platform
