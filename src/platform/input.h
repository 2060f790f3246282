#pragma once
// Pointer and key input. The backend fills an InputState each frame; game code reads it through
// Input in screen pixels (origin bottom left, y up) and converts with the camera.

#include <set>

#include "platform/math.h"

namespace platform {

enum class KeyCode { Escape, Space, Return, Backspace, F1, F2, F3, F12 };

class InputState {
 public:
  // Backend side. Edges (down, up, key presses, wheel) last one frame.
  void BeginFrame();
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  void KeyPressed(KeyCode key) { keysDown_.insert(key); }
  void Scrolled(float amount) { scroll_ += amount; }

  bool pointerDown() const { return down_; }
  bool pointerHeld() const { return held_; }
  bool pointerUp() const { return up_; }
  Vec2 pointerPosition() const { return position_; }
  bool keyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
  float scroll() const { return scroll_; }

 private:
  bool down_ = false, held_ = false, up_ = false;
  Vec2 position_;
  std::set<KeyCode> keysDown_;
  float scroll_ = 0;
};

class Input {
 public:
  // Button 0 is the finger (the left mouse button on the desktop).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec3 mousePosition();
  static bool GetKeyDown(KeyCode key);
  // Wheel steps this frame, positive away from the player.
  static float mouseScrollDelta();
};

// A rectangle of the screen in pixels, from its lower left corner.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

class Screen {
 public:
  static int width();
  static int height();
  // The part of the screen clear of cut-outs and system bars: the whole screen on the desktop,
  // less the insets a phone backend (or a test) sets.
  static ScreenRect safeArea();
  static void SetSafeAreaInsets(float left, float bottom, float right, float top);
};

}  // namespace platform
