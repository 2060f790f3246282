#pragma once
// MapScrollView: vertical scrolling of the map's content with the finger (drag, with a glide after
// release) and the mouse wheel, kept inside the content's bounds. It goes on the viewport, a
// rectangle that fills the screen; the content is a child anchored to the viewport's bottom whose
// local y is the scroll offset (0 shows the bottom of the content, negative values show higher up).
//
// Buttons inside the content press on release, and only when the touch did not scroll (see
// AnimatedButton::pressOnRelease), so a drag can start anywhere on the map.

#include "platform/component.h"
#include "platform/fwd.h"

class MapScrollView : public platform::Component {
 public:
  static constexpr float kTapSlop = 14;               // canvas units a tap may move and stay a tap
  static constexpr float kWheelStep = 180;            // canvas units per wheel step
  static constexpr float kDecelerationRate = 0.135f;  // share of glide speed kept after 1 s

  platform::Ref<platform::RectTransform> content;

  // The lowest and highest offsets the content may take.
  float MinOffset() const;
  float MaxOffset() const { return 0; }
  float offset() const;
  // Places the content at this offset, kept in bounds.
  void SetOffset(float y);
  // The content's position for an offset, kept in bounds (the smooth scrolls aim at these).
  float Clamp(float y) const;

  // A touch began on the viewport or on a button in the content, at this canvas point.
  void BeginTouch(platform::Vec2 canvasPoint);
  bool touching() const { return touching_; }
  // The current touch (or the last one) moved far enough to be a scroll, not a tap.
  bool touchScrolled() const { return scrolled_; }
  // The player moved the map since the last call of this (stops scripted scrolls).
  bool TakePlayerScrolled();
  float velocity() const { return velocity_; }
  void StopMotion();

 protected:
  void Awake() override;
  void Update() override;

 private:
  float PointerCanvasY() const;

  bool touching_ = false;
  bool scrolled_ = false;
  bool playerScrolled_ = false;
  float touchStartY_ = 0;
  float lastPointerY_ = 0;
  float velocity_ = 0;      // canvas units per second, glide after release
  float wheelPending_ = 0;  // wheel distance still to travel
};
