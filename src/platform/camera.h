#pragma once
// An orthographic camera looking down -z at the xy plane. The screen shows orthographicSize world
// units above and below the camera's position; the width follows the screen's aspect.

#include "platform/component.h"

namespace platform {

class Camera : public Component {
 public:
  static constexpr uint32_t kKinds = kKindCamera;

  float orthographicSize = 6.4f;  // half the visible height, world units
  Color backgroundColor = Color::FromHex("#2b1836");

  // The camera named "Main Camera", else the first enabled camera; nullptr when none.
  static Camera* main();

  float aspect() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;  // screen pixels, origin bottom left
  Vec3 WorldToScreenPoint(Vec3 world) const;
  float PixelsPerUnit() const;
};
template <>
inline constexpr uint32_t kKindBit<Camera> = kKindCamera;

}  // namespace platform
