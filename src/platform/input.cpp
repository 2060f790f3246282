/*
 * Gathers pointer, key and wheel events into an InputState, and answers the static queries of
 * Input and Screen through the current App. BeginFrame has to run before a frame's events are
 * delivered, because it wipes the edges they set. With no current App, input reads as idle and the
 * screen as 720 by 1280.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/app.h"

namespace platform {

// held_ and position_ are kept: a finger that rests without sending events still counts as held.
void InputState::BeginFrame() {
  down_ = false;
  up_ = false;
  keysDown_.clear();
  scroll_ = 0;
}

void InputState::PointerDown(Vec2 screen) {
  down_ = true;
  held_ = true;
  position_ = screen;
}

void InputState::PointerMove(Vec2 screen) {
  position_ = screen;
}

void InputState::PointerUp(Vec2 screen) {
  // down_ stays set, so a tap that starts and ends within one frame shows both edges.
  up_ = true;
  held_ = false;
  position_ = screen;
}

namespace {
const InputState* State() {
  return App::HasCurrent() ? &App::Current().input() : nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && State() && State()->pointerDown();
}
bool Input::GetMouseButton(int button) {
  return button == 0 && State() && State()->pointerHeld();
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && State() && State()->pointerUp();
}
Vec3 Input::mousePosition() {
  return State() ? Vec3(State()->pointerPosition()) : Vec3{};
}
bool Input::GetKeyDown(KeyCode key) {
  return State() && State()->keyDown(key);
}
float Input::mouseScrollDelta() {
  return State() ? State()->scroll() : 0.0f;
}

int Screen::width() {
  return App::HasCurrent() ? App::Current().backend().ScreenWidth() : 720;
}
int Screen::height() {
  return App::HasCurrent() ? App::Current().backend().ScreenHeight() : 1280;
}

namespace {
struct Insets {
  float left = 0, bottom = 0, right = 0, top = 0;
};
Insets& SafeInsets() {
  static Insets insets;
  return insets;
}
}  // namespace

ScreenRect Screen::safeArea() {
  const Insets& in = SafeInsets();
  const auto w = static_cast<float>(width());
  const auto h = static_cast<float>(height());
  // Insets of 40 left and right on 720 pixels leave x 40, width 640; oversized insets give 0, not
  // a negative size.
  return {in.left, in.bottom, std::max(0.0f, w - in.left - in.right),
          std::max(0.0f, h - in.bottom - in.top)};
}

void Screen::SetSafeAreaInsets(float left, float bottom, float right, float top) {
  SafeInsets() = {left, bottom, right, top};
}

}  // namespace platform
